#!/usr/bin/env python3
"""Checks the planning's one list of tables and writes what the compiler cannot make of it.

The list (src/model/base/ListeTablesKS.def) holds one entry a table; the C++
reads it as an X-macro (its header says which file takes which column). This
script reads it as data at every build and refuses, with the file, the line
and the table named:
  - an entry it cannot read: a column missing or too many, a rank, a name, a
    registered name, a version, an older layout (KS_AVANT(Class, version)),
    a verification or a service that is not of its form, a line outside an
    entry, an entry outside the four parts;
  - a list that does not hold: ranks from 1 without gap in the list's order,
    a name or a registered name used twice, the older layouts of a table out
    of their versions' order, two services at one place;
  - a table without its units: no header of src/model/tables/ (or of the
    users base, src/model/utilisateurs/) declaring its class TXi<Name> (an
    in-memory table), no definition of its instanciator
    TInstanciateur<Name>::Instancier in src/model/stockage/, no definition file
    model/interfaces/ServiceKS_<Name>.ksi for the service its entry names;
  - a table left out: an instanciator TInstanciateur<Name>::Instancier defined
    in src/model/stockage/ for a name the list does not hold.
Then it writes, for each part N (1 to 4), TablesBaseXiKSN_Entetes.h: the
includes of the headers of that part's in-memory tables, which the part's unit
(TablesBaseXiKSN.cpp) includes. An unchanged output is not written again.

Errors stop it with "file:line: message" and exit status 1.

Usage: generer_tables.py --liste ListeTablesKS.def --racine SRC --sortie DIR
"""

import argparse
import os
import pathlib
import re
import sys

from generer_interfaces import ecrire_si_change

NOMBRE_PARTIES = 4
PARTIE = re.compile(r"^#if !defined\(KS_PARTIE_TABLES\) \|\| KS_PARTIE_TABLES == (\d+)$")
ENTREE = re.compile(r"^(KS_LIGNE_TABLE|KS_LIGNE_TABLE_ANCIENNE)\s*\(")
IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
NOM = re.compile(r"^[A-Z][A-Za-z0-9]*$")
VERSION = re.compile(r"^\(\s*(\d+(?:\s*,\s*\d+)*)?\s*\)$")
AVANT = re.compile(r"KS_AVANT\s*\(\s*([A-Za-z_][A-Za-z0-9_]*)\s*,\s*(\d+(?:\s*,\s*\d+)*)\s*\)")
VERIFICATION = re.compile(r"^(KS_VERIFIEE|KS_NON_VERIFIEE|KS_VERIFIEE_CP|KS_VERIFIEE_PAR\(\s*[A-Za-z_]\w*\s*\))$")
CLIENTS = r"(TypeDeClientPlanning|TypeDeClientAdministration|TypeDeClientAucunClient|TousTypesDeClient)"
CONSTRUCTION = r"(ServiceKS|Archivage|Sauvegarde|ListeEtBase|RapportDImport|SourceImportAuto|FichierParametreUtilisateur)"
SERVICES = [
    re.compile(r"^KS_SANS_SERVICE$"),
    re.compile(r"^KS_SERVICE(?:_ET_SERVEUR)?\(\s*" + CLIENTS + r"\s*\)$"),
    re.compile(r"^KS_SERVICE(?:_ET_SERVEUR)?_PLACE\(\s*(\d+)\s*,\s*" + CONSTRUCTION + r"\s*,\s*" + CLIENTS + r"\s*\)$"),
]
COLONNES = {
    "KS_LIGNE_TABLE": ("Rang", "Nom", "NomInscrit", "VersionMinimale", "Anciennes", "Verification", "Creation",
                       "Service"),
    "KS_LIGNE_TABLE_ANCIENNE": ("Rang", "Nom", "NomInscrit", "VersionMinimale", "Anciennes", "Disparition",
                                "Service"),
}


class ErreurListe(Exception):
    def __init__(self, fichier, ligne, message):
        super().__init__(f"{fichier}:{ligne}: {message}")


class Entree:
    def __init__(self, fichier, ligne, macro, colonnes, partie):
        self.fichier = fichier
        self.ligne = ligne
        self.en_memoire = macro == "KS_LIGNE_TABLE"
        self.partie = partie
        self.nom = colonnes[1] if len(colonnes) > 1 and NOM.match(colonnes[1]) else None
        self.colonnes = colonnes
        self.service = None
        self.place = 0

    def erreur(self, message):
        qui = f"the entry of {self.nom}" if self.nom else "an entry that cannot be read"
        return ErreurListe(self.fichier, self.ligne, f"{qui}: {message}")


def colonnes_de(texte):
    """The columns of an entry's arguments (commas inside parentheses or braces do not split)."""
    colonnes, profondeur, courante = [], 0, ""
    for c in texte:
        if c in "({":
            profondeur += 1
        elif c in ")}":
            profondeur -= 1
        if c == "," and profondeur == 0:
            colonnes.append(courante.strip())
            courante = ""
        else:
            courante += c
    colonnes.append(courante.strip())
    return colonnes


def version(texte):
    m = VERSION.match(texte)
    if not m:
        return None
    return tuple(int(n) for n in re.split(r"\s*,\s*", m.group(1))) if m.group(1) else ()


def lire_liste(chemin):
    """The entries of the list, in order; ErreurListe at the first fault of form."""
    lignes = pathlib.Path(chemin).read_text(encoding="utf-8").split("\n")
    entrees, partie, parties_vues = [], None, []
    i = 0
    lignes = [re.sub(r"\s*//.*$", "", ligne) if not ligne.lstrip().startswith("//") else ligne for ligne in lignes]
    while i < len(lignes):
        texte = lignes[i].strip()
        numero = i + 1
        i += 1
        if not texte or texte.startswith("//"):
            continue
        m = PARTIE.match(texte)
        if m:
            if partie is not None:
                raise ErreurListe(chemin, numero, "a part opened inside part %d" % partie)
            partie = int(m.group(1))
            attendue = len(parties_vues) + 1
            if partie != attendue:
                raise ErreurListe(chemin, numero, f"part {partie} where part {attendue} is due")
            parties_vues.append(partie)
            continue
        if texte == "#endif":
            if partie is None:
                raise ErreurListe(chemin, numero, "#endif outside a part")
            partie = None
            continue
        if texte.startswith("#undef "):
            continue
        m = ENTREE.match(texte)
        if not m:
            raise ErreurListe(chemin, numero, f"a line that is no entry: {texte}")
        # The entry runs to its closing parenthesis, over several lines if need be.
        corps = texte[m.end():]
        while True:
            profondeur, fin = 1, None
            for k, c in enumerate(corps):
                if c == "(":
                    profondeur += 1
                elif c == ")":
                    profondeur -= 1
                    if profondeur == 0:
                        fin = k
                        break
            if fin is not None or i >= len(lignes):
                break
            corps += " " + lignes[i].strip()
            i += 1
        colonnes = colonnes_de(corps[:fin] if fin is not None else corps)
        entree = Entree(chemin, numero, m.group(1), colonnes, partie)
        if fin is None:
            raise entree.erreur("its parenthesis is never closed")
        if corps[fin + 1:].strip():
            raise entree.erreur(f"text after the entry: {corps[fin + 1:].strip()}")
        if partie is None:
            raise entree.erreur(f"outside the {NOMBRE_PARTIES} parts")
        verifier_entree(entree, m.group(1))
        entrees.append(entree)
    if partie is not None:
        raise ErreurListe(chemin, len(lignes), f"part {partie} is never closed")
    if len(parties_vues) != NOMBRE_PARTIES:
        raise ErreurListe(chemin, len(lignes), f"{len(parties_vues)} parts where {NOMBRE_PARTIES} are due")
    return entrees


def verifier_entree(entree, macro):
    noms = COLONNES[macro]
    c = entree.colonnes
    if len(c) != len(noms):
        raise entree.erreur(f"{len(c)} columns where {macro} has {len(noms)} ({', '.join(noms)})")
    if not re.match(r"^\d+$", c[0]):
        raise entree.erreur(f"the rank {c[0]} is no number")
    entree.rang = int(c[0])
    if not entree.nom:
        raise entree.erreur(f"the name {c[1]} is no table name")
    if not re.match(r'^"[^"\\]+"$', c[2]):
        raise entree.erreur(f"the registered name {c[2]} is no text")
    entree.inscrit = c[2][1:-1]
    if version(c[3]) is None:
        raise entree.erreur(f"the first version {c[3]} is not (numbers) or ()")
    if not (c[4].startswith("(") and c[4].endswith(")")):
        raise entree.erreur(f"the older layouts {c[4]} are not (KS_AVANT(...) ...)")
    anciennes = []
    reste = AVANT.sub("", c[4][1:-1]).strip()
    if reste:
        raise entree.erreur(f"the older layouts hold what is no KS_AVANT(Class, version): {reste}")
    for m in AVANT.finditer(c[4]):
        seuil = tuple(int(n) for n in re.split(r"\s*,\s*", m.group(2)))
        if anciennes and not anciennes[-1][1] < seuil:
            raise entree.erreur(f"the older layout {m.group(1)} is not read below a later version than "
                                f"{anciennes[-1][0]}")
        anciennes.append((m.group(1), seuil))
    entree.anciennes = anciennes
    if entree.en_memoire:
        if not VERIFICATION.match(c[5]):
            raise entree.erreur(f"the verification {c[5]} is none of KS_VERIFIEE, KS_VERIFIEE_PAR(f), "
                                "KS_VERIFIEE_CP, KS_NON_VERIFIEE")
        if not (c[6].startswith("(") and c[6].endswith(")")):
            raise entree.erreur(f"the constructor's arguments {c[6]} are not (arguments)")
    elif not version(c[5]):
        raise entree.erreur(f"the version that dropped it {c[5]} is not (numbers)")
    service = c[-1]
    formes = [f.match(service) for f in SERVICES]
    if not any(formes):
        raise entree.erreur(f"the service {service} is none of KS_SANS_SERVICE, KS_SERVICE(clients), "
                            "KS_SERVICE_ET_SERVEUR(clients), KS_SERVICE[_ET_SERVEUR]_PLACE(place, construction, "
                            "clients)")
    entree.service = None if formes[0] else "TService" + entree.nom
    entree.place = int(formes[2].group(1)) if formes[2] else 0


def verifier_liste(entrees):
    noms, inscrits, places = {}, {}, {}
    for k, e in enumerate(entrees):
        if e.rang != k + 1:
            raise e.erreur(f"rank {e.rang} where rank {k + 1} is due")
        if e.nom in noms:
            raise e.erreur(f"listed twice (first at line {noms[e.nom].ligne})")
        if e.inscrit in inscrits:
            raise e.erreur(f'the registered name "{e.inscrit}" is {inscrits[e.inscrit].nom}\'s already')
        if e.place and e.place in places:
            raise e.erreur(f"its service takes place {e.place}, {places[e.place].nom}'s already")
        noms[e.nom] = e
        inscrits[e.inscrit] = e
        if e.place:
            places[e.place] = e


def relatif(chemin, racine):
    return os.path.relpath(chemin, racine).replace(os.sep, "/")


def verifier_unites(entrees, racine):
    """The header of each in-memory table; ErreurListe for a table without its units or a unit without entry."""
    modele = pathlib.Path(racine) / "model"
    classes = {}
    for entete in sorted([*(modele / "tables").glob("*.h"), *(modele / "utilisateurs").glob("*.h")]):
        texte = entete.read_text(encoding="utf-8", errors="replace")
        for m in re.finditer(r"^\s*(?:class|struct)\s+TXi([A-Za-z0-9]+)\b(?!\s*;)", texte, re.M):
            classes.setdefault(m.group(1), []).append(relatif(entete, racine))
    instanciateurs = {}
    for unite in sorted((modele / "stockage").glob("*.cpp")):
        texte = unite.read_text(encoding="utf-8", errors="replace")
        for m in re.finditer(r"\bTNetXi\s*\*\s*TInstanciateur([A-Za-z0-9]+)::Instancier\s*\(", texte):
            ligne = texte.count("\n", 0, m.start()) + 1
            instanciateurs.setdefault(m.group(1), []).append((relatif(unite, racine), ligne))
    par_nom = {e.nom: e for e in entrees}
    for nom, definitions in instanciateurs.items():
        if nom not in par_nom:
            fichier, ligne = definitions[0]
            raise ErreurListe(fichier, ligne, f"TInstanciateur{nom}::Instancier: the table {nom} is left out of "
                                              "the list of tables (ListeTablesKS.def has no entry of it)")
    entetes = {}
    for e in entrees:
        definitions = instanciateurs.get(e.nom, [])
        if not definitions:
            raise e.erreur(f"its instanciator TInstanciateur{e.nom}::Instancier is defined in no unit of "
                           "model/stockage/")
        if len(definitions) > 1:
            raise e.erreur(f"its instanciator is defined twice ({definitions[0][0]}, {definitions[1][0]})")
        if e.service and not (modele / "interfaces" / f"ServiceKS_{e.nom}.ksi").is_file():
            raise e.erreur(f"its service's interface is defined nowhere (no model/interfaces/ServiceKS_{e.nom}.ksi)")
        if not e.en_memoire:
            continue
        trouves = classes.get(e.nom, [])
        if not trouves:
            raise e.erreur(f"no header of model/tables/ or model/utilisateurs/ declares its class TXi{e.nom}")
        if len(trouves) > 1:
            raise e.erreur(f"its class TXi{e.nom} is declared twice ({trouves[0]}, {trouves[1]})")
        entetes[e.nom] = trouves[0]
    return entetes


def entetes_partie(partie, inclusions):
    lignes = [f"// Written by scripts/generer_tables.py from model/base/ListeTablesKS.def: the",
              f"// headers of the in-memory tables of part {partie} (TablesBaseXiKS{partie}.cpp).",
              "#pragma once", ""]
    lignes += [f'#include "{i}"' for i in inclusions]
    return "\n".join(lignes) + "\n"


def main(arguments=None):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--liste", required=True, help="the list of tables (ListeTablesKS.def)")
    p.add_argument("--racine", required=True, help="the source folder (src/)")
    p.add_argument("--sortie", required=True, help="the folder of the generated headers")
    a = p.parse_args(arguments)
    try:
        entrees = lire_liste(a.liste)
        verifier_liste(entrees)
        entetes = verifier_unites(entrees, a.racine)
        for partie in range(1, NOMBRE_PARTIES + 1):
            inclusions = sorted({entetes[e.nom] for e in entrees if e.partie == partie and e.en_memoire})
            ecrire_si_change(os.path.join(a.sortie, f"TablesBaseXiKS{partie}_Entetes.h"),
                             entetes_partie(partie, inclusions))
    except ErreurListe as e:
        print(e, file=sys.stderr)
        return 1
    except OSError as e:
        print(f"{a.liste}:1: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
