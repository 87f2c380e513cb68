"""Random skill formulas with their values, evaluated from Python's own parse
tree (ast) in single precision, for the formula tests.

skill_formula_oracle.py SEED COUNT
    prints COUNT lines "formula US level US value" (US the unit separator 0x1F,
    numbers as repr of a float);
    the variables are x = 5 and y = -2.5, every other name is 0.
"""
import ast
import ctypes
import math
import random
import sys

VARS = {"x": 5.0, "y": -2.5}


def f32(v):
    return ctypes.c_float(v).value


def literal(rng):
    kind = rng.randrange(5)
    if kind == 0:
        return str(rng.randrange(0, 100))
    if kind == 1:
        return f"{rng.randrange(0, 1000) / 10:g}"
    if kind == 2:
        return "." + str(rng.randrange(1, 100))
    if kind == 3:
        return f"{rng.randrange(1, 9)}e{rng.randrange(-2, 3)}"
    return str(rng.randrange(0, 10)) + "." + str(rng.randrange(0, 10))


def blank(rng):
    return rng.choice(["", "", "", " ", "  ", "\t"])


def expr(rng, depth):
    if depth <= 0 or rng.random() < 0.25:
        choice = rng.randrange(6)
        if choice < 3:
            return literal(rng)
        return rng.choice(["k", "k", "SkillPoint", "x", "x", "y", "y", "unknown_1"])
    kind = rng.randrange(9)
    if kind < 4:
        op = rng.choice("+-*/")
        return expr(rng, depth - 1) + blank(rng) + op + blank(rng) + expr(rng, depth - 1)
    if kind == 4:
        return "-" + blank(rng) + expr(rng, depth - 1)
    if kind == 5:
        return "(" + blank(rng) + expr(rng, depth - 1) + blank(rng) + ")"
    if kind == 6:
        return "floor(" + expr(rng, depth - 1) + ")"
    name = rng.choice(["min", "max"])
    args = [expr(rng, depth - 1) for _ in range(rng.randrange(1, 4))]
    return name + blank(rng) + "(" + ("," + blank(rng)).join(args) + ")"


def value(node, level):
    if isinstance(node, ast.Expression):
        return value(node.body, level)
    if isinstance(node, ast.Constant):
        return f32(float(node.value))
    if isinstance(node, ast.Name):
        if node.id in ("k", "SkillPoint"):
            return level
        return VARS.get(node.id, 0.0)
    if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
        return -value(node.operand, level)
    if isinstance(node, ast.BinOp):
        a, b = value(node.left, level), value(node.right, level)
        if isinstance(node.op, ast.Add):
            return f32(a + b)
        if isinstance(node.op, ast.Sub):
            return f32(a - b)
        if isinstance(node.op, ast.Mult):
            return f32(a * b)
        if isinstance(node.op, ast.Div):
            return 0.0 if b == 0 else f32(a / b)
    if isinstance(node, ast.Call):
        args = [value(a, level) for a in node.args]
        if node.func.id == "min":
            out = args[0]
            for a in args:
                out = a if a < out else out
            return out
        if node.func.id == "max":
            out = args[0]
            for a in args:
                out = a if a > out else out
            return out
        if node.func.id == "floor":
            return float(math.floor(args[0])) if math.isfinite(args[0]) else args[0]
    raise ValueError(ast.dump(node))


def main():
    rng = random.Random(int(sys.argv[1]))
    out = []
    for _ in range(int(sys.argv[2])):
        text = expr(rng, rng.randrange(1, 7))
        level = f32(rng.choice([0.0, 0.05, 0.4, 0.5, 1.25, rng.random()]))
        tree = ast.parse(text, mode="eval")
        out.append(f"{text}\x1f{level!r}\x1f{value(tree, level)!r}")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
