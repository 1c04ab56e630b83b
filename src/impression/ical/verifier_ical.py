#!/usr/bin/python3
"""Reads back the calendars the iCalendar tests write, with python3-icalendar.

verifier_ical.py [--rfc] FILE...: for each file, checks what every calendar
must hold (CR LF line ends only, no byte-order mark, DTSTAMP in UTC, DTEND
after DTSTART) and, with --rfc, what RFC 5545 asks besides (no line above 75
octets, each a whole UTF-8 text). Prints one JSON object: per file either
{"erreur": text} or {"calendrier": {...}, "evenements": [{...}]} with the
values as the parser unfolded and unescaped them.
"""
import json
import sys

from icalendar import Calendar


def texte(valeur):
    return None if valeur is None else str(valeur)


def instant(propriete):
    if propriete is None:
        return None
    valeur = propriete.dt
    return valeur.isoformat()


def verifier(chemin, rfc):
    with open(chemin, "rb") as f:
        octets = f.read()
    if octets.startswith(b"\xef\xbb\xbf"):
        return {"erreur": "byte-order mark"}
    if not octets.endswith(b"\r\n"):
        return {"erreur": "the last line does not end in CR LF"}
    lignes = octets[:-2].split(b"\r\n")
    for numero, ligne in enumerate(lignes, 1):
        if b"\r" in ligne or b"\n" in ligne:
            return {"erreur": "line %d: a bare CR or LF" % numero}
        if rfc:
            if len(ligne) > 75:
                return {"erreur": "line %d: %d octets" % (numero, len(ligne))}
            try:
                ligne.decode("utf-8")
            except UnicodeDecodeError:
                return {"erreur": "line %d: folded inside a UTF-8 sequence" % numero}
    calendrier = Calendar.from_ical(octets.decode("utf-8"))
    evenements = []
    for e in calendrier.walk("VEVENT"):
        stamp = e.get("DTSTAMP")
        if stamp is None or stamp.dt.utcoffset() is None or stamp.dt.utcoffset().total_seconds() != 0:
            return {"erreur": "DTSTAMP not in UTC: %r" % (stamp,)}
        debut, fin = e.get("DTSTART"), e.get("DTEND")
        if debut is None or fin is None or not (fin.dt > debut.dt):
            return {"erreur": "DTEND not after DTSTART in %s" % texte(e.get("UID"))}
        evenements.append({
            "uid": texte(e.get("UID")),
            "categorie": texte(e.get("CATEGORIES").to_ical().decode("utf-8")) if e.get("CATEGORIES") else None,
            "debut": instant(debut),
            "fin": instant(fin),
            "sommaire": texte(e.get("SUMMARY")),
            "emplacement": texte(e.get("LOCATION")),
            "description": texte(e.get("DESCRIPTION")),
            "modification": instant(e.get("LAST-MODIFIED")),
        })
    return {
        "calendrier": {
            "nom": texte(calendrier.get("X-WR-CALNAME")),
            "description": texte(calendrier.get("X-WR-CALDESC")),
            "prodid": texte(calendrier.get("PRODID")),
        },
        "evenements": evenements,
    }


def main():
    arguments = sys.argv[1:]
    rfc = "--rfc" in arguments
    resultat = {}
    for chemin in (a for a in arguments if a != "--rfc"):
        try:
            resultat[chemin] = verifier(chemin, rfc)
        except Exception as erreur:  # the parser's refusal is the answer
            resultat[chemin] = {"erreur": "%s: %s" % (type(erreur).__name__, erreur)}
    json.dump(resultat, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
