#!/usr/bin/env python3
"""The table scan on a small tree: clean as shipped, and each seeded fault reported with
its file and line."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCAN = os.path.join(HERE, "app_texts_scan.py")
FIXTURE = os.path.join(HERE, "app_texts_fixture")
BASE_ROWS = "ui/kit/app_texts_base.inc"
MENU = "app/hud/menu.cpp"
CLOCK = "app/hud/clock.cpp"
EXCEPTIONS = "tests/ui/kit/app_texts_exceptions_base.txt"


def run(root, *args):
    done = subprocess.run([sys.executable, SCAN, root, *args], capture_output=True, text=True,
                          encoding="utf-8", timeout=60)
    return done.returncode, done.stdout


class Scan(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)
        shutil.copytree(FIXTURE, self.root, dirs_exist_ok=True)

    def append(self, rel, text):
        with open(os.path.join(self.root, rel), "a", encoding="utf-8") as f:
            f.write(text)

    def test_the_fixture_is_clean_for_its_range_and_counts_pieces(self):
        code, out = run(self.root, "--ranges", "base")
        self.assertEqual(code, 0, out)
        self.assertIn("rows: 11 (described: 1086); prefix pairs: 3 (described: 95); "
                      "suffix pairs: 2 (described: 34)", out)

    def test_seeded_faults_are_reported_where_they_are(self):
        # (what is seeded, file, text appended, scan arguments, expected line of output)
        cases = [
            ("a drawn literal without a row", MENU, '  hud.Text(U"Texto sembrado");\n',
             ["--ranges", "base"],
             "app/hud/menu.cpp:13: 'Texto sembrado' has no row"),
            ("a literal of another range, all ranges asked", MENU, "", [],
             "app/screens/screen.cpp:1: 'Solo en las pantallas' has no row"),
            ("a literal joined from two that lacks its row", MENU,
             '  hud.Text(U"Dos " /* pieces */ U"piezas");\n', ["--ranges", "base"],
             "app/hud/menu.cpp:13: 'Dos piezas' has no row"),
            ("a literal one trailing space off a key", MENU, '  hud.Text(U"Cerrar ");\n',
             ["--ranges", "base"],
             "app/hud/menu.cpp:13: 'Cerrar ' differs only by trailing spaces from the key "
             "'Cerrar' of the row at ui/kit/app_texts_base.inc:1"),
            ("a row nothing writes", BASE_ROWS,
             '    {{U"Fila vieja", U"Old", U"Velha", U"Stary", U"Vechi", U"Eski", U"Alt",'
             ' U"Vecchia"}},\n', ["--ranges", "base"],
             "ui/kit/app_texts_base.inc:16: stale row 'Fila vieja'"),
            ("a key listed twice", BASE_ROWS,
             '    {{U"Cerrar", U"Close", U"Fechar", U"Zamknij", U"Închide", U"Kapat",'
             ' U"Schließen", U"Chiudi"}},\n', ["--ranges", "base"],
             "ui/kit/app_texts_base.inc:16: key 'Cerrar' already has a row at "
             "ui/kit/app_texts_base.inc:1"),
            ("a row short of a cell", BASE_ROWS,
             '    {{U"Cerrar2", U"Close", U"Fechar"}},\n', ["--ranges", "base"],
             "ui/kit/app_texts_base.inc:16: row 'Cerrar2' has 3 cells, not 8"),
            ("an exception nothing writes", EXCEPTIONS, "ui/viejo\tan asset name\n",
             ["--ranges", "base"],
             "tests/ui/kit/app_texts_exceptions_base.txt:5: stale exception 'ui/viejo'"),
            ("an exception without its reason", EXCEPTIONS, "ui/boton_chico\n",
             ["--ranges", "base"],
             "tests/ui/kit/app_texts_exceptions_base.txt:5: an exception needs a TAB"),
            # Composed texts: each piece is translated where it is joined.
            ("a piece joined with + untranslated", CLOCK,
             "std::u32string A(int n) { return U\"Quedan \" + Number(n); }\n",
             ["--ranges", "base"],
             "app/hud/clock.cpp:9: 'Quedan ': a piece of a composed text that its caller "
             "leaves untranslated"),
            ("a piece appended untranslated", CLOCK,
             "void B(std::u32string& t) { t += U\" min\"; }\n", ["--ranges", "base"],
             "app/hud/clock.cpp:9: ' min': a piece of a composed text that its caller leaves "
             "untranslated"),
            ("a pattern handed to a format helper untranslated", CLOCK,
             "std::u32string C(const std::u32string& n) { return ReplaceAll(U\"Hola {N}\", "
             "U\"{N}\", n); }\n", ["--ranges", "base"],
             "app/hud/clock.cpp:9: 'Hola {N}': a piece of a composed text that its caller "
             "leaves untranslated"),
            ("the whole composed text translated, not its pieces", CLOCK,
             "std::u32string G(int n) { return AppText(U\"Quedan \" + Number(n)); }\n",
             ["--ranges", "base"],
             "app/hud/clock.cpp:9: 'Quedan ': a piece of a composed text that its caller "
             "leaves untranslated"),
            ("a table's names joined untranslated", CLOCK,
             "std::u32string D(int m) { return DecodeUtf8(kMonths[m]) + U\" 2026\"; }\n",
             ["--ranges", "base"],
             "app/hud/clock.cpp:9: the names of kMonths (app/hud/months.h:2): a piece of a "
             "composed text that its caller leaves untranslated"),
            ("a translated table's name without its row", CLOCK,
             "constexpr const char* kDays[1] = {\"Lunes\"};\n"
             "std::u32string E() { return AppText(DecodeUtf8(kDays[0])); }\n",
             ["--ranges", "base"],
             "app/hud/clock.cpp:9: 'Lunes', a piece of a composed text, has no row"),
            ("a one-letter piece without its row", CLOCK,
             "std::u32string F(int n) { return Number(n) + AppText(U\" d\"); }\n",
             ["--ranges", "base"],
             "app/hud/clock.cpp:9: ' d', a piece of a composed text, has no row"),
        ]
        for what, rel, text, args, expected in cases:
            with self.subTest(what):
                self.setUp()
                self.append(rel, text)
                code, out = run(self.root, *args)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_separators_placeholders_server_names_and_paths_are_no_pieces(self):
        # The clean fixture composes each of them; only its seeded untranslated piece shows.
        self.append(CLOCK, "std::u32string H(int n) { return U\"Quedan \" + Number(n); }\n")
        code, out = run(self.root, "--ranges", "base")
        self.assertEqual(code, 1, out)
        pieces = [line for line in out.splitlines() if "piece of a composed text" in line]
        self.assertEqual(pieces, ["app/hud/clock.cpp:9: 'Quedan ': a piece of a composed text "
                                  "that its caller leaves untranslated (AppText on the piece, "
                                  "or an exception)"])

    def test_comments_and_short_literals_are_no_texts(self):
        code, out = run(self.root)
        for text in ("En un comentario", "Tampoco en este comentario", "'x'"):
            self.assertNotIn(text, out)


if __name__ == "__main__":
    unittest.main()
