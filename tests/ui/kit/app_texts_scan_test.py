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
        self.assertIn("rows: 5 (described: 1086); prefix pairs: 1 (described: 95); "
                      "suffix pairs: 1 (described: 34)", out)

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
             "ui/kit/app_texts_base.inc:8: stale row 'Fila vieja'"),
            ("a key listed twice", BASE_ROWS,
             '    {{U"Cerrar", U"Close", U"Fechar", U"Zamknij", U"Închide", U"Kapat",'
             ' U"Schließen", U"Chiudi"}},\n', ["--ranges", "base"],
             "ui/kit/app_texts_base.inc:8: key 'Cerrar' already has a row at "
             "ui/kit/app_texts_base.inc:1"),
            ("a row short of a cell", BASE_ROWS,
             '    {{U"Cerrar2", U"Close", U"Fechar"}},\n', ["--ranges", "base"],
             "ui/kit/app_texts_base.inc:8: row 'Cerrar2' has 3 cells, not 8"),
            ("an exception nothing writes", EXCEPTIONS, "ui/viejo\tan asset name\n",
             ["--ranges", "base"],
             "tests/ui/kit/app_texts_exceptions_base.txt:4: stale exception 'ui/viejo'"),
            ("an exception without its reason", EXCEPTIONS, "ui/boton_chico\n",
             ["--ranges", "base"],
             "tests/ui/kit/app_texts_exceptions_base.txt:4: an exception needs a TAB"),
        ]
        for what, rel, text, args, expected in cases:
            with self.subTest(what):
                self.setUp()
                self.append(rel, text)
                code, out = run(self.root, *args)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_comments_and_short_literals_are_no_texts(self):
        code, out = run(self.root)
        for text in ("En un comentario", "Tampoco en este comentario", "'x'"):
            self.assertNotIn(text, out)


if __name__ == "__main__":
    unittest.main()
