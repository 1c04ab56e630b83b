#!/usr/bin/env python3
"""Checks that no include of src/core goes upward.

The bottom-up order of the folders of src/core is the line
"folder order: a < b < ..." of docs/ARCHITECTURE.md. A file of a folder may
include its own folder and those below it, never one above, and nothing of
src/database. Besides the folders:
  - core/Core.h and core/Core.cpp start and end the whole library: Core.cpp may
    include any folder; a test (*_test.cpp) of any folder may include Core.h
    (to end and restart the library), no other file may.
  - core/testing/ holds what tests share: only tests (and fuzz targets,
    *_fuzz.cpp, which count as tests here) and testing/ itself
    include it, and a shared header counts at the level of the highest folder
    it includes (directly or through another testing/ header), so a test never
    reaches above its own folder through it.
Every folder of src/core but testing/ must have its place in the order.

Usage: verifier_couches.py [root of the checkout]. Prints one line per
upward include ("file:line: includes X, ...") and exits 1 when there is any.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
ORDRE = re.compile(r"^folder order:\s*(.+?)\s*$", re.M)
EXTENSIONS = {".h", ".hpp", ".cpp", ".cc"}


def lire_ordre(racine):
    architecture = racine / "docs" / "ARCHITECTURE.md"
    trouve = ORDRE.search(architecture.read_text(encoding="utf-8"))
    if not trouve:
        sys.exit(f"{architecture}: no line 'folder order: a < b < ...'")
    return [nom.strip() for nom in trouve.group(1).split("<")]


def inclusions(fichier):
    texte = fichier.read_text(encoding="utf-8", errors="replace")
    for m in INCLUDE.finditer(texte):
        yield texte.count("\n", 0, m.start()) + 1, m.group(1)


def dossier_de(chemin):
    """The folder of core a path relative to src/ falls in, "" for the files
    at the top of core (Core.h...), None outside core."""
    parties = chemin.split("/")
    if parties[0] != "core":
        return None
    return parties[1] if len(parties) > 2 else ""


def main():
    racine = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    src = racine / "src"
    ordre = lire_ordre(racine)
    rang = {nom: i for i, nom in enumerate(ordre)}
    erreurs = []

    dossiers = {p.name for p in (src / "core").iterdir() if p.is_dir()} - {"testing"}
    for nom in sorted(dossiers - set(ordre)):
        erreurs.append(f"src/core/{nom}/: folder without a place in the folder order of docs/ARCHITECTURE.md")
    for nom in ordre:
        if nom not in dossiers:
            erreurs.append(f"docs/ARCHITECTURE.md: folder order names '{nom}', which src/core does not have")

    fichiers = sorted(p for p in (src / "core").rglob("*") if p.suffix in EXTENSIONS)
    includes = {f.relative_to(src).as_posix(): list(inclusions(f)) for f in fichiers}

    # The level of each shared test header: its highest folder, through the
    # testing/ headers it includes.
    niveaux = {}

    def niveau_test(entete, pile=()):
        if entete in niveaux:
            return niveaux[entete]
        niveau = -1
        for _, inclus in includes.get(entete, []):
            d = dossier_de(inclus)
            if d == "testing" and inclus not in pile:
                niveau = max(niveau, niveau_test(inclus, pile + (entete,)))
            elif d in rang:
                niveau = max(niveau, rang[d])
        niveaux[entete] = niveau
        return niveau

    for chemin, liste in includes.items():
        d = dossier_de(chemin)
        est_test = chemin.endswith(("_test.cpp", "_fuzz.cpp"))
        for ligne, inclus in liste:
            ou = f"src/{chemin}:{ligne}: includes {inclus}"
            if inclus.startswith("database/"):
                erreurs.append(f"{ou}, from the core into the database")
                continue
            cible = dossier_de(inclus)
            if cible is None or d == "testing" or chemin == "core/Core.cpp":
                continue
            if cible == "":
                if not (est_test and inclus == "core/Core.h"):
                    erreurs.append(f"{ou}: only tests may include the library's start and end (core/Core.h)")
            elif cible == "testing":
                if not est_test:
                    erreurs.append(f"{ou}: only tests include core/testing/")
                elif d in rang and niveau_test(inclus) > rang[d]:
                    erreurs.append(
                        f"{ou}, which builds on {ordre[niveau_test(inclus)]}/, above {d}/ in the folder order")
            elif d in rang and cible in rang and rang[cible] > rang[d]:
                erreurs.append(f"{ou}: {cible}/ is above {d}/ in the folder order")

    for erreur in erreurs:
        print(erreur)
    if erreurs:
        print(f"{len(erreurs)} fault(s) against the folder order: " + " < ".join(ordre))
        return 1
    print("folder order respected: " + " < ".join(ordre))
    return 0


if __name__ == "__main__":
    sys.exit(main())
