"""Ways to damage a JSON text, shared by the designer-data corruption table
(tests/app) and the fuzzers' special seeds (tests/fuzz)."""

DEPTH = 100000


def walk(v, fn):
    """The value with fn applied to every leaf."""
    if isinstance(v, dict):
        return {k: walk(x, fn) for k, x in v.items()}
    if isinstance(v, list):
        return [walk(x, fn) for x in v]
    return fn(v)


def is_num(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def inner_arrays(v, root=True):
    """Every object below the top one as []."""
    if isinstance(v, dict):
        return {k: inner_arrays(x, False) for k, x in v.items()} if root else []
    if isinstance(v, list):
        return [inner_arrays(x, False) for x in v]
    return v


def deep_first(text):
    """The text with an array nested DEPTH deep as its first member or element."""
    inner = "[" * DEPTH + "]" * DEPTH
    body = text.lstrip()
    if body.startswith("{"):
        rest = body[1:].lstrip()
        return '{"x":' + inner + ("" if rest.startswith("}") else ",") + rest
    if body.startswith("["):
        rest = body[1:].lstrip()
        return "[" + inner + ("" if rest.startswith("]") else ",") + rest
    return "<b>" * DEPTH + text  # not JSON (rich text): its tags nested as deep
