"""Prints, one a line, the classes of a unittest file that ctest runs one by
one: those deriving from unittest.TestCase (directly or through a class of
the file) that hold a test of their own or inherit one."""
import ast
import sys


def test_classes(path):
    with open(path, encoding="utf-8") as f:
        tree = ast.parse(f.read(), path)
    classes = {node.name: node for node in tree.body if isinstance(node, ast.ClassDef)}

    def base_names(node):
        return [ast.unparse(b) for b in node.bases]

    def is_case(name, seen=()):
        node = classes.get(name)
        if node is None or name in seen:
            return False
        return any(b == "unittest.TestCase" or is_case(b, seen + (name,)) for b in base_names(node))

    def has_tests(name):
        node = classes.get(name)
        if node is None:
            return False
        own = any(isinstance(item, (ast.FunctionDef, ast.AsyncFunctionDef)) and item.name.startswith("test")
                  for item in node.body)
        return own or any(has_tests(b) for b in base_names(node))

    return [name for name in classes if is_case(name) and has_tests(name)]


if __name__ == "__main__":
    names = test_classes(sys.argv[1])
    if not names:
        sys.exit(f"{sys.argv[1]}: no test class")
    print("\n".join(names))
