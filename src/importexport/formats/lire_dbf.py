#!/usr/bin/env python3
"""Reads DBF files with dbfread (code page 850) and prints, for each one, its
header, its fields and its records as JSON on one line: what a user's
program reading the files sees. Run by the DBF tests on the files they
write."""
import datetime
import json
import sys

from dbfread import DBF


def valeur(v):
    if isinstance(v, (datetime.date, datetime.datetime)):
        return v.isoformat()
    return v


def lire(chemin):
    table = DBF(chemin, encoding="cp850", char_decode_errors="strict", load=True)
    entete = table.header
    return {
        "version": entete.dbversion,
        "date": [entete.year, entete.month, entete.day],
        "nombre": entete.numrecords,
        "longueurEntete": entete.headerlen,
        "longueurEnregistrement": entete.recordlen,
        "champs": [{"nom": c.name, "type": c.type, "longueur": c.length, "decimales": c.decimal_count}
                   for c in table.fields],
        "enregistrements": [[valeur(v) for v in e.values()] for e in table.records],
    }


def main():
    resultat = {}
    for chemin in sys.argv[1:]:
        try:
            resultat[chemin] = lire(chemin)
        except Exception as erreur:  # the test shows what dbfread refused
            resultat[chemin] = {"erreur": "%s: %s" % (type(erreur).__name__, erreur)}
    json.dump(resultat, sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main()
