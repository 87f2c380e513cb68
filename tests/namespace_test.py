#!/usr/bin/env python3
"""Fails when a source file defines something outside its folder's namespace.

Each line of the README's Layout names the one namespace its folders define
things in, as "- `gfx/` (`r6gfx`) ...". Outside that namespace a file may
hold only forward declarations (`namespace r6net { struct Entity; }`), the
program's `main`, and definitions by qualified name of what a lower folder
declares (`r6m::AudioOutput::Open`). Nested namespaces, anonymous ones
included, sit inside the folder's. Run with --self-test to check the reader
on small sources.
"""
import os
import re
import sys

from layout_folders import folder_of

FORWARD = re.compile(r"^(template\s*<[^;{]*>\s*)?(struct|class|union|enum(\s+class|\s+struct)?)\s+"
                     r"[A-Za-z_]\w*(\s*:\s*[\w:\s]+)?$")
NAMESPACE = re.compile(r"\b(?:inline\s+)?namespace\s+([A-Za-z_][\w:]*)?\s*\{")


def separator(text, i):
    """Whether the quote at i separates digits of a number, as in 1'000."""
    j = i
    while j > 0 and (text[j - 1].isalnum() or text[j - 1] in "'_."):
        j -= 1
    return j < i and text[j].isdigit()


def blank(text):
    """The text with comments, literals and preprocessor lines blanked, lines kept."""
    out, i, n = [], 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            end = ")" + m.group(1) + '"' if m else '"'
            j = text.find(end, i + 2)
            j = n if j < 0 else j + len(end)
        elif c in "\"'" and not (c == "'" and separator(text, i)):
            # a character or string literal (a digit separator like 1'000 is not one)
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
        elif c == "#" and line_start:
            j = i
            while True:
                k = text.find("\n", j)
                k = n if k < 0 else k
                if k > 0 and text[k - 1] == "\\":
                    j = k + 1
                    continue
                break
            j = k
        else:
            out.append(c)
            if c == "\n":
                line_start = True
            elif not c.isspace():
                line_start = False
            i += 1
            continue
        out.append(re.sub(r"[^\n]", " ", text[i:j]))
        i = j
    return "".join(out)


def findings(text, own):
    """(line, message) for each definition outside namespace `own`."""
    s = blank(text)
    found, reported = [], set()

    def line(at):
        return s.count("\n", 0, at) + 1

    def qualified(head):
        # The declared name before the parameter list holds "::" (not only a leading one).
        m = re.match(r"[^(]*?([\w:~]+)\s*\(", head)
        return bool(m) and "::" in m.group(1).lstrip(":")

    def definition(at, head, braced):
        spaces = [e for e in stack if e[0] == "ns"]
        if not spaces:
            if head.startswith(("using namespace", "static_assert", "extern")) or (not braced and FORWARD.match(head)):
                return
            if qualified(head) or re.match(r"[^(]*\bmain\s*\(", head):
                return
            found.append((line(at), f"`{head[:60]}` outside any namespace; the folder's is {own}"))
            return
        outer = spaces[0][1].split("::")[0]
        if outer != own and id(spaces[0]) not in reported:
            reported.add(id(spaces[0]))
            path = "::".join(e[1] for e in spaces)
            found.append((line(at), f"`{head[:60]}` in namespace {path}; the folder's is {own}"))

    # Each stack entry: ["ns", name] for a namespace block, ["other"] for any other brace.
    stack, start, i, n = [], 0, 0, len(s)
    while i < n:
        c = s[i]
        in_namespaces = all(e[0] == "ns" for e in stack)
        if c in "in" and in_namespaces and (i == 0 or not (s[i - 1].isalnum() or s[i - 1] == "_")):
            m = NAMESPACE.match(s, i)
            if m:
                stack.append(["ns", m.group(1) or "(anonymous)"])
                i = start = m.end()
                continue
        if c == "{":
            if in_namespaces:
                head = " ".join(s[start:i].split())
                at = start + len(s[start:i]) - len(s[start:i].lstrip())
                definition(at, head, True)
            stack.append(["other"])
        elif c == "}":
            if stack:
                stack.pop()
            if all(e[0] == "ns" for e in stack):
                start = i + 1
        elif c == ";" and in_namespaces:
            head = " ".join(s[start:i].split())
            if head and not FORWARD.match(head) and not re.match(r"namespace\s+\w+\s*=", head):
                definition(start + len(s[start:i]) - len(s[start:i].lstrip()), head, False)
            start = i + 1
        i += 1
    return found


def layout_namespaces(root):
    text = open(os.path.join(root, "README.md"), encoding="utf-8").read()
    section = re.search(r"^## Layout\n(.*?)(?=^## )", text, re.S | re.M)
    if not section:
        sys.exit("README.md has no Layout section")
    folders, problems = {}, []
    for line in section.group(1).splitlines():
        head = re.match(r"- ((?:`[^`]+/`(?:, )?)+)( \(`([a-z0-9_]+)`\))?", line)
        if not head:
            continue
        names = re.findall(r"`([^`]+/)`", head.group(1))
        if not head.group(3):
            problems.append(f"README.md: the Layout line of {', '.join(names)} names no namespace")
        for folder in names:
            folders[folder] = head.group(3)
    return folders, problems


def check_tree(root):
    folders, problems = layout_namespaces(root)
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        if rel_dir == ".":
            dirnames[:] = [d for d in dirnames if not d.startswith(("build", ".")) and d not in ("tests", "bench")]
            continue
        for name in sorted(filenames):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(rel_dir, name).replace(os.sep, "/")
            folder = folder_of(path, folders)
            if folder is None or folders[folder] is None:
                continue  # the layering test reports files outside the Layout
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                for number, message in findings(f.read(), folders[folder]):
                    problems.append(f"{path}:{number}: {message}")
    for p in problems:
        print(p)
    print(f"{len(folders)} folders; {len(problems)} problems")
    return 1 if problems else 0


# Sources and the lines the reader must report in namespace "own".
CASES = [
    ("namespace own {\nstruct A {};\n}\n", []),
    ("namespace own::detail {\nint x = 1;\n}\n", []),
    ("namespace own {\nnamespace {\nint Local() { return 1; }\n}\n}\n", []),
    ("namespace other {\nstruct Entity;\nclass Model;\nenum class Kind : int;\n}\n", []),
    ("namespace other {\nstruct Entity;\n}\nnamespace own {\nvoid F();\n}\n", []),
    ("namespace fs = std::filesystem;\nnamespace own {}\n", []),
    ("namespace other {\n\nstruct A {\n  int b;\n};\n}\n", [3]),
    ("namespace other::deep {\nvoid F();\n}\n", [2]),
    ("namespace other {\nstruct Entity;\nvoid F();\nvoid G();\n}\n", [3]),
    ("namespace {\nint Local() { return 1; }\n}\n", [2]),
    ("struct Loose {};\n", [1]),
    ("int main(int argc, char** argv) { return 0; }\n", []),
    ("std::unique_ptr<other::Game> other::CreateGame(other::Platform& p) {\n  return {};\n}\n", []),
    ("namespace own {\n// namespace other { struct X {}; }\nconst char* k = \"namespace other {\";\n}\n", []),
    ("namespace own {\nconst char* k = R\"(}\n)\";\n}\nnamespace other {\nint y;\n}\n", [6]),
    ("#define OPEN namespace other {\nnamespace own {\nint y = 1'000;\n}\n", []),
    ("namespace own {\nbool Digit(char32_t c) { return c >= U'0' && c <= U'}'; }\n}\nstruct Loose {};\n", [4]),
]


def self_test():
    failures = 0
    for source, want in CASES:
        got = [number for number, _ in findings(source, "own")]
        if got != want:
            failures += 1
            print(f"reads lines {got}, wants {want}, in:\n{source}")
    print(f"{len(CASES)} sources; {failures} read wrong")
    return 1 if failures else 0


if __name__ == "__main__":
    if "--self-test" in sys.argv:
        sys.exit(self_test())
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    sys.exit(check_tree(root))
