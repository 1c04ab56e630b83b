#!/usr/bin/python3
"""The peer of bench_export_ical: python3-icalendar building and writing the
same calendars as the server's automatic export.

export_ical_pair.py SOURCE DESTINATION: reads every calendar file of SOURCE
(the server's run) into plain fields, untimed; then, timed, builds each
calendar again with icalendar (its header and every event with the same
fields), serialises it and writes it into DESTINATION as the server does:
a hidden file beside the name, flushed to the disk, renamed over the name.
Prints the timed seconds alone, then the number of events written.
"""
import os
import sys
import time

from icalendar import Calendar, Event


def champs(chemin):
    with open(chemin, "rb") as f:
        calendrier = Calendar.from_ical(f.read())
    entete = {cle: calendrier.get(cle) for cle in ("PRODID", "X-CALSTART", "X-CALEND", "X-WR-CALNAME", "X-WR-CALDESC")}
    evenements = []
    for e in calendrier.walk("VEVENT"):
        evenements.append({
            "categories": e.get("CATEGORIES").cats if e.get("CATEGORIES") else [],
            "dtstamp": e.decoded("DTSTAMP"),
            "last_modified": e.decoded("LAST-MODIFIED") if e.get("LAST-MODIFIED") else None,
            "uid": str(e.get("UID")),
            "dtstart": e.decoded("DTSTART"),
            "dtend": e.decoded("DTEND"),
            "summary": str(e.get("SUMMARY")) if e.get("SUMMARY") is not None else None,
            "location": str(e.get("LOCATION")) if e.get("LOCATION") is not None else None,
            "description": str(e.get("DESCRIPTION")) if e.get("DESCRIPTION") is not None else None,
        })
    return {cle: str(v) for cle, v in entete.items() if v is not None}, evenements


def ecrire(destination, nom, octets):
    cache = os.path.join(destination, "." + nom + ".tmp")
    with open(cache, "wb") as f:
        f.write(octets)
        f.flush()
        os.fsync(f.fileno())
    os.replace(cache, os.path.join(destination, nom))


def main():
    source, destination = sys.argv[1], sys.argv[2]
    os.makedirs(destination, exist_ok=True)
    calendriers = [(nom, *champs(os.path.join(source, nom))) for nom in sorted(os.listdir(source))
                   if nom.endswith(".ics") and not nom.startswith(".")]
    debut = time.perf_counter()
    total = 0
    for nom, entete, evenements in calendriers:
        c = Calendar()
        c.add("VERSION", "2.0")
        c.add("PRODID", entete.get("PRODID", ""))
        c.add("CALSCALE", "GREGORIAN")
        c.add("METHOD", "PUBLISH")
        for cle in ("X-CALSTART", "X-CALEND", "X-WR-CALNAME", "X-WR-CALDESC"):
            if cle in entete:
                c.add(cle, entete[cle])
        for champ in evenements:
            e = Event()
            e.add("CATEGORIES", champ["categories"])
            e.add("DTSTAMP", champ["dtstamp"])
            if champ["last_modified"] is not None:
                e.add("LAST-MODIFIED", champ["last_modified"])
            e.add("UID", champ["uid"])
            e.add("DTSTART", champ["dtstart"])
            e.add("DTEND", champ["dtend"])
            for cle in ("summary", "location", "description"):
                if champ[cle] is not None:
                    e.add(cle.upper(), champ[cle])
            c.add_component(e)
            total += 1
        ecrire(destination, nom, c.to_ical())
    print("%.6f" % (time.perf_counter() - debut))
    print(total)


if __name__ == "__main__":
    main()
