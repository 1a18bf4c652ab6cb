#!/usr/bin/env python3
"""Checks the item catalogue and its texts before they ship.

    scripts/check_catalogue.py [--root DIR]

Reads assets/items/catalogue.json and assets/loc/items/{en,zh}.json under the
repository root (the folder above this script unless --root is given) and
prints one line per problem. Exit status: 0 when everything is sound, 1 when
a problem was found, 2 when a file cannot be read or is not JSON.

Standard library only, so designers can run it without a build.
"""

import argparse
import json
import os
import re
import sys

# Keys of one catalogue object, in the order the files keep them.
KEYS = [
    "name", "title", "cost", "buyableAfterDay", "unbuyableAfterDay", "showable",
    "weight", "type", "turretUsable", "prefab", "requireItem", "description",
    "limit", "quantity", "inGamePriority",
]

WEAPON, MELEE, SUIT, TOOL, SERVICE, PET, GOLD = range(7)
TYPE_NAMES = ["Weapon", "MeleeWeapon", "Suit", "Tool", "Service", "Pet", "Gold"]

# Template folder per item type; None means the item builds no object.
PREFAB_FOLDER = {
    WEAPON: "Weapons/", MELEE: "Melee/", SUIT: "Suits/", TOOL: "Tools/",
    SERVICE: None, PET: "Pets/", GOLD: None,
}

# Names the game's code refers to, with the type the code expects of each.
# The starting loadouts, the starting stage item, the shop's special
# services and the tools the item bar and the story treat by name are here.
REQUIRED = {
    "M686": WEAPON, "SuperShorty": WEAPON, "MAC11": WEAPON,
    "BrowningCitori": WEAPON, "Rifle2": WEAPON, "M1911CM": WEAPON,
    "FruitKnife": MELEE, "Axe": MELEE, "BaseballBat": MELEE,
    "SurvivorSuit": SUIT, "MercenarySuit": SUIT, "HitmanSuit": SUIT,
    "Roadblock": TOOL, "SpikeBarrier": TOOL, "Grenade": TOOL,
    "ClaymoreMine": TOOL, "Turret": TOOL, "Milk": TOOL, "Banana": TOOL,
    "Smartwatch": TOOL, "Cellphone": TOOL, "AirSupport": TOOL,
    "CheckPoint": TOOL,
    "Clone": SERVICE, "FirstAid": SERVICE, "StrengthTraining": SERVICE,
    "SpeedTraining": SERVICE, "KickTraining": SERVICE,
}

# Money paid for one gold piece when gold is bought as an item price; a gold
# pack sold for less than this would turn money into more money.
GOLD_EXCHANGE_RATE = 100

LANGUAGES = ["en", "zh"]
NAME_PATTERN = re.compile(r"^[A-Za-z][A-Za-z0-9]*$")
RICH_TEXT_TAG = re.compile(r"<[^<>]*>")
CJK = re.compile(r"[\u3400-\u9fff]")


class Report:
    def __init__(self):
        self.problems = []
        self.notes = []

    def problem(self, text):
        self.problems.append(text)

    def note(self, text):
        self.notes.append(text)


def is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def load_json(path):
    """The parsed file, or None after printing why it could not be read."""
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except OSError as e:
        print(f"{path}: cannot read: {e.strerror}")
    except (json.JSONDecodeError, UnicodeDecodeError) as e:
        print(f"{path}: not valid JSON: {e}")
    return None


def check_fields(item, where, report):
    """Key set and value types of one object; False when it is too broken to use."""
    keys = list(item.keys())
    missing = [k for k in KEYS if k not in item]
    extra = [k for k in keys if k not in KEYS]
    if missing:
        report.problem(f"{where}: missing keys {missing}")
    if extra:
        report.problem(f"{where}: unknown keys {extra}")
    if missing:
        return False

    ok = True

    def bad(key, wanted):
        nonlocal ok
        report.problem(f"{where}: '{key}' must be {wanted}, found {json.dumps(item[key], ensure_ascii=False)}")
        ok = False

    for key in ("name", "title", "prefab", "requireItem", "description"):
        if not isinstance(item[key], str):
            bad(key, "a string")
    for key in ("showable", "turretUsable"):
        if not isinstance(item[key], bool):
            bad(key, "true or false")
    for key in ("cost", "unbuyableAfterDay", "limit", "inGamePriority"):
        if not is_int(item[key]) or (key != "inGamePriority" and item[key] < 0):
            bad(key, "a whole number" + ("" if key == "inGamePriority" else " of 0 or more"))
    if not is_int(item["buyableAfterDay"]) or item["buyableAfterDay"] < 1:
        bad("buyableAfterDay", "a day number of 1 or more")
    if not is_int(item["quantity"]) or item["quantity"] < 1:
        bad("quantity", "a whole number of 1 or more")
    if not is_number(item["weight"]) or item["weight"] < 0:
        bad("weight", "a number of 0 or more")
    if not is_int(item["type"]) or not 0 <= item["type"] < len(TYPE_NAMES):
        bad("type", "0 to 6")
    return ok


def check_item(item, where, names, report):
    """Rules that need a well-formed object and the set of all item names."""
    name, typ = item["name"], item["type"]
    type_name = TYPE_NAMES[typ]

    if not NAME_PATTERN.match(name):
        report.problem(f"{where}: name '{name}' must be letters and digits, starting with a letter")
    if not item["title"].strip():
        report.problem(f"{where}: empty title")
    if not item["description"].strip():
        report.problem(f"{where}: empty description")

    folder = PREFAB_FOLDER[typ]
    wanted_prefab = folder + name if folder else ""
    if item["prefab"] != wanted_prefab:
        report.problem(f"{where}: a {type_name} builds the template \"{wanted_prefab}\", "
                       f"found \"{item['prefab']}\"")

    unbuy = item["unbuyableAfterDay"]
    if unbuy != 0 and unbuy < item["buyableAfterDay"]:
        report.problem(f"{where}: unbuyableAfterDay {unbuy} comes before buyableAfterDay "
                       f"{item['buyableAfterDay']}, so the shop never offers it")

    # Drawing a weapon of weight 0 keeps the speed of the weapon held before.
    if typ in (WEAPON, MELEE) and item["weight"] <= 0:
        report.problem(f"{where}: a {type_name} needs a weight above 0")
    if item["turretUsable"] and typ != WEAPON:
        report.problem(f"{where}: only firearms (type 0) can be turretUsable")
    if item["limit"] != 0 and typ != TOOL:
        report.problem(f"{where}: limit counts placed tools; a {type_name} must have limit 0")
    if item["quantity"] != 1 and typ not in (TOOL, SERVICE):
        report.problem(f"{where}: only tools and services come in packs; a {type_name} must have quantity 1")

    if typ == GOLD:
        pieces = item["title"]
        if not re.fullmatch(r"[0-9]+", pieces) or int(pieces) <= 0:
            report.problem(f"{where}: a gold pack's title holds its gold pieces as digits, found \"{pieces}\"")
        elif item["cost"] < int(pieces) * GOLD_EXCHANGE_RATE:
            report.problem(f"{where}: {pieces} gold for ${item['cost']:,} is cheaper than the shop's "
                           f"exchange rate of ${GOLD_EXCHANGE_RATE} a piece")

    req = item["requireItem"]
    if req:
        if req == name:
            report.problem(f"{where}: requireItem names the item itself")
        elif req not in names:
            report.problem(f"{where}: requireItem \"{req}\" is not in the catalogue")
        elif names[req]["type"] != typ:
            report.problem(f"{where}: requireItem \"{req}\" is a {TYPE_NAMES[names[req]['type']]}, "
                           f"not a {type_name}")
        # Buying an upgrade swaps it into a gun or melee slot only; an
        # upgraded suit or pet would stay equipped under its old name.
        if typ not in (WEAPON, MELEE, TOOL):
            report.problem(f"{where}: a {type_name} cannot be an upgrade (requireItem must be empty)")


def check_upgrade_chains(items, report):
    by_name = {i["name"]: i for i in items}
    for item in items:
        seen = [item["name"]]
        current = item
        while current["requireItem"] in by_name:
            nxt = current["requireItem"]
            if nxt in seen:
                report.problem(f"{item['name']}: upgrade chain loops: {' -> '.join(seen + [nxt])}")
                break
            seen.append(nxt)
            current = by_name[nxt]


def check_texts(language, table, path, names, catalogue_by_name, report):
    if not isinstance(table, dict):
        report.problem(f"{path}: must be one JSON object of term -> text")
        return
    for term, text in table.items():
        if not isinstance(text, str):
            report.problem(f"{path}: \"{term}\" must be a string")
            continue
        if not text.strip():
            report.problem(f"{path}: \"{term}\" is empty")
        if RICH_TEXT_TAG.search(text):
            report.problem(f"{path}: \"{term}\" holds a markup tag; item texts are plain")
        if "{" in text or "}" in text:
            report.problem(f"{path}: \"{term}\" holds a brace; item texts take no placeholders")
        if not term.startswith("Item/"):
            report.problem(f"{path}: \"{term}\" is not an item term (Item/<name> or Item/<name>Desc)")
            continue
        rest = term[len("Item/"):]
        if rest in names:
            continue
        if rest.endswith("Desc") and rest[:-len("Desc")] in names:
            if language == "zh" and not CJK.search(text):
                report.problem(f"{path}: \"{term}\" has no Chinese text")
            continue
        report.problem(f"{path}: \"{term}\" names no catalogue item")

    for name in names:
        for term in ("Item/" + name, "Item/" + name + "Desc"):
            if term not in table:
                report.problem(f"{path}: missing \"{term}\"")

    if language == "en":
        # The catalogue's own texts are what players see when a language
        # lacks a term, so they should match the English table.
        for name, item in catalogue_by_name.items():
            if item["type"] != GOLD and table.get("Item/" + name, item["title"]) != item["title"]:
                report.note(f"{name}: catalogue title \"{item['title']}\" differs from the English text")
            if table.get("Item/" + name + "Desc", item["description"]) != item["description"]:
                report.note(f"{name}: catalogue description differs from the English text")


def run(root):
    report = Report()
    catalogue_path = os.path.join(root, "assets", "items", "catalogue.json")
    catalogue = load_json(catalogue_path)
    tables = {lang: load_json(os.path.join(root, "assets", "loc", "items", lang + ".json"))
              for lang in LANGUAGES}
    if catalogue is None or any(t is None for t in tables.values()):
        return 2, report, 0

    if not isinstance(catalogue, list):
        report.problem(f"{catalogue_path}: must be a JSON array of item objects")
        return 1, report, 0

    usable = []
    counts = {}
    for index, item in enumerate(catalogue):
        label = item.get("name") if isinstance(item, dict) else None
        where = f"item {index}" + (f" ({label})" if isinstance(label, str) else "")
        if not isinstance(item, dict):
            report.problem(f"{where}: must be a JSON object")
            continue
        if isinstance(label, str):
            counts[label] = counts.get(label, 0) + 1
        if check_fields(item, where, report):
            usable.append((where, item))

    for name, count in counts.items():
        if count > 1:
            report.problem(f"{name}: listed {count} times; item names must be unique")

    by_name = {}
    for _, item in usable:
        by_name.setdefault(item["name"], item)

    for name, wanted in REQUIRED.items():
        if counts.get(name, 0) == 0:
            report.problem(f"{name}: required by the game but missing from the catalogue")
        elif name in by_name and by_name[name]["type"] != wanted:
            report.problem(f"{name}: the game uses it as a {TYPE_NAMES[wanted]}, "
                           f"but its type is {TYPE_NAMES[by_name[name]['type']]}")

    for where, item in usable:
        check_item(item, where, by_name, report)
    check_upgrade_chains([i for _, i in usable], report)

    names = list(counts.keys())
    for lang in LANGUAGES:
        path = os.path.join(root, "assets", "loc", "items", lang + ".json")
        check_texts(lang, tables[lang], path, names, by_name, report)

    return (1 if report.problems else 0), report, len(catalogue)


def main(argv):
    parser = argparse.ArgumentParser(description="Check the item catalogue and its texts.")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="repository root (default: the folder above this script)")
    args = parser.parse_args(argv)

    status, report, count = run(args.root)
    for line in report.problems:
        print("problem: " + line)
    for line in report.notes:
        print("note: " + line)
    if status == 0:
        print(f"catalogue OK: {count} items, texts in {', '.join(LANGUAGES)}")
    elif status == 1:
        print(f"{len(report.problems)} problem(s) found")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
