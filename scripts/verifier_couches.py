#!/usr/bin/env python3
"""Checks that no include of src/ goes upward.

The order is written once, in docs/ARCHITECTURE.md:
  - the line "library order: a < b < ..." orders the libraries (the folders of
    src/) from the bottom up: a file may include its own library and those
    below it, never one above;
  - a line "<library> folder order: a < b < ..." for every library with
    folders orders its folders from the bottom up: inside its library, a file
    of a folder may include its own folder and those below it, never one above.
Besides the folders, in every library <lib>:
  - the files at the top of the library (<lib>/Foo.h, no folder) sit above
    its folders: they may include any folder of their library. The library's
    start and end (e.g. database/Database.h) is included only by tests, by the
    files at the top of the libraries above, and by the programs;
  - <lib>/testing/ holds what tests share: only tests (*_test.cpp, and fuzz
    targets, *_fuzz.cpp, which count as tests here) and the testing/ folders
    include it, and a shared header counts at the level of the highest folder
    it includes (directly or through another testing/ header), so a test
    never reaches above its own folder through it.
Every folder of a library but testing/ must have its place in the order.
The few upward includes not mended yet are listed in EN_SURSIS below, each
with what mends it; the list only shrinks.
The programs (app/, bench/) sit above every library and are not checked.

Usage: verifier_couches.py [root of the checkout]. Prints one line per
upward include ("file:line: includes X, ...") and exits 1 when there is any.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
ORDRE_LIBRAIRIES = re.compile(r"^library order:\s*(.+?)\s*$", re.M)
ORDRE_DOSSIERS = re.compile(r"^(\w+) folder order:\s*(.+?)\s*$", re.M)
EXTENSIONS = {".h", ".hpp", ".cpp", ".cc"}
TESTING = "testing"

# Upward includes not mended yet, each with what mends it. The list only
# shrinks: an entry that no longer matches an include is itself a fault.
EN_SURSIS = set()


def ordre(texte):
    return [nom.strip() for nom in texte.split("<")]


def lire_ordres(racine):
    architecture = racine / "docs" / "ARCHITECTURE.md"
    texte = architecture.read_text(encoding="utf-8")
    trouve = ORDRE_LIBRAIRIES.search(texte)
    if not trouve:
        sys.exit(f"{architecture}: no line 'library order: a < b < ...'")
    dossiers = {m.group(1): ordre(m.group(2)) for m in ORDRE_DOSSIERS.finditer(texte)}
    return ordre(trouve.group(1)), dossiers


def inclusions(fichier):
    texte = fichier.read_text(encoding="utf-8", errors="replace")
    for m in INCLUDE.finditer(texte):
        yield texte.count("\n", 0, m.start()) + 1, m.group(1)


def est_test(chemin):
    return chemin.endswith(("_test.cpp", "_fuzz.cpp"))


class Couches:
    """The place of every path relative to src/ in the order: (rank of its
    library, rank of its folder in the library). The files at the top of a
    library rank above its folders; testing/ has no rank of its own."""

    def __init__(self, librairies, dossiers):
        self.librairies = librairies
        self.dossiers = dossiers
        self.rang_librairie = {nom: i for i, nom in enumerate(librairies)}
        self.rang_dossier = {lib: {nom: i for i, nom in enumerate(liste)} for lib, liste in dossiers.items()}

    def librairie(self, chemin):
        return chemin.split("/")[0]

    def dossier(self, chemin):
        """The folder of a path in its library, "" at the top of the library."""
        parties = chemin.split("/")
        return parties[1] if len(parties) > 2 else ""

    def niveau(self, chemin):
        """(library rank, folder rank) of a file outside testing/; None when
        its library or folder has no place in the order."""
        lib, d = self.librairie(chemin), self.dossier(chemin)
        if lib not in self.rang_librairie:
            return None
        if d == "":
            return (self.rang_librairie[lib], len(self.dossiers.get(lib, [])))
        rang = self.rang_dossier.get(lib, {}).get(d)
        return None if rang is None else (self.rang_librairie[lib], rang)

    def nom(self, niveau):
        lib = self.librairies[niveau[0]]
        liste = self.dossiers.get(lib, [])
        return f"{lib}/{liste[niveau[1]]}/" if niveau[1] < len(liste) else f"{lib}/ (its top)"


def main():
    racine = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    src = racine / "src"
    librairies, dossiers = lire_ordres(racine)
    couches = Couches(librairies, dossiers)
    erreurs = []

    presentes = sorted(p.name for p in src.iterdir() if p.is_dir())
    for lib in presentes:
        if lib not in couches.rang_librairie:
            erreurs.append(f"src/{lib}/: library without a place in the library order of docs/ARCHITECTURE.md")
            continue
        reels = {p.name for p in (src / lib).iterdir() if p.is_dir()} - {TESTING}
        for nom in sorted(reels - set(dossiers.get(lib, []))):
            erreurs.append(f"src/{lib}/{nom}/: folder without a place in the {lib} folder order of docs/ARCHITECTURE.md")
        for nom in dossiers.get(lib, []):
            if nom not in reels:
                erreurs.append(f"docs/ARCHITECTURE.md: the {lib} folder order names '{nom}', which src/{lib} does not have")
    for lib in librairies:
        if lib not in presentes:
            erreurs.append(f"docs/ARCHITECTURE.md: the library order names '{lib}', which src/ does not have")

    fichiers = sorted(p for p in src.rglob("*") if p.suffix in EXTENSIONS)
    includes = {f.relative_to(src).as_posix(): list(inclusions(f)) for f in fichiers}
    debuts = {f"{lib}/{lib.capitalize()}.h" for lib in librairies}

    # The level of each shared test header: the highest level it includes,
    # through the testing/ headers it includes.
    niveaux_test = {}

    def niveau_test(entete, pile=()):
        if entete in niveaux_test:
            return niveaux_test[entete]
        niveau = None
        for _, inclus in includes.get(entete, []):
            if couches.dossier(inclus) == TESTING:
                n = niveau_test(inclus, pile + (entete,)) if inclus not in pile else None
            else:
                n = couches.niveau(inclus)
            if n is not None and (niveau is None or n > niveau):
                niveau = n
        niveaux_test[entete] = niveau
        return niveau

    sursis_vus = set()
    for chemin, liste in includes.items():
        lib, d = couches.librairie(chemin), couches.dossier(chemin)
        if lib not in couches.rang_librairie:
            continue
        ici = couches.niveau(chemin)
        test = est_test(chemin)
        for ligne, inclus in liste:
            ou = f"src/{chemin}:{ligne}: includes {inclus}"
            if (chemin, inclus) in EN_SURSIS:
                sursis_vus.add((chemin, inclus))
                continue
            cible_lib = couches.librairie(inclus)
            if cible_lib not in couches.rang_librairie:
                continue
            if couches.rang_librairie[cible_lib] > couches.rang_librairie[lib]:
                erreurs.append(f"{ou}: the library {cible_lib} is above {lib} in the library order")
                continue
            if couches.dossier(inclus) == TESTING:
                if not (test or d == TESTING):
                    erreurs.append(f"{ou}: only tests include the testing/ folders")
                elif d != TESTING and ici is not None:
                    n = niveau_test(inclus)
                    if n is not None and n > ici:
                        erreurs.append(f"{ou}, which builds on {couches.nom(n)}, above {couches.nom(ici)}")
                continue
            if inclus in debuts and inclus != f"{lib}/{lib.capitalize()}.h":
                if not (test or d == TESTING or d == ""):
                    erreurs.append(f"{ou}: only tests and the tops of the libraries above include a library's start and end")
                continue
            if inclus in debuts:
                if not (test or d == ""):
                    erreurs.append(f"{ou}: only tests and the library's top include its start and end")
                continue
            if d == TESTING:
                continue
            cible = couches.niveau(inclus)
            if ici is not None and cible is not None and cible > ici:
                erreurs.append(f"{ou}: {couches.nom(cible)} is above {couches.nom(ici)}")

    for chemin, inclus in sorted(EN_SURSIS - sursis_vus):
        if chemin not in includes:
            continue  # moved or gone: its new place is checked like any file
        erreurs.append(f"src/{chemin}: no longer includes {inclus}: remove it from EN_SURSIS in {pathlib.Path(__file__).name}")

    for erreur in erreurs:
        print(erreur)
    resume = "; ".join([" < ".join(librairies)] + [f"{lib}: " + " < ".join(dossiers[lib]) for lib in librairies if lib in dossiers])
    if erreurs:
        print(f"{len(erreurs)} fault(s) against the order: {resume}")
        return 1
    print(f"order respected: {resume}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
