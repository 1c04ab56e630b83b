#!/usr/bin/env python3
"""The SOAP layer against a SOAP client written apart from the program (zeep, Debian's python3-zeep).

    client_soap_zeep.py <HoteHttpEssai>

Starts the test host (app/testing/HoteHttpEssai.cpp) on a free loopback port, lets zeep read the
WSDL the host serves (the SOAP test services of http/testing/ServiceEssaiSoap.h) and calls every
test operation through the host's listening socket, the values checked both ways: strings with
markup characters, Boolean and integer bounds, dateTime with an offset and in UTC, time,
base64Binary, an enumeration, a nested record, SOAP-encoded arrays of strings and of records (200
of them), var and out parameters, and the faults: a plain exception (its message), a fault class
without properties and one whose property travels in the detail.

zeep fetches the SOAP 1.1 encoding schema from its namespace URL while it reads an RPC/encoded
WSDL; the transport hands it the small local copy of scripts/testdata/soap, so nothing leaves the
machine. Fails with what went wrong.
"""
import datetime
import os
import pathlib
import sys

try:
    import zeep
    import zeep.transports
except ImportError:
    # The Debian package is installed for the system's interpreter.
    if os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3") and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3", *sys.argv])
    raise

from hote_http_essai import essayer_sur_hote

RACINE = "/ks/administration/serveur"
ESPACE_ENCODAGE = "http://schemas.xmlsoap.org/soap/encoding/"
SCHEMA_ENCODAGE = pathlib.Path(__file__).resolve().parent / "testdata" / "soap" / "encodage-soap11.xsd"


class TransportLocal(zeep.transports.Transport):
    """Serves the SOAP encoding schema from the local copy; refuses any other address off loopback."""

    def load(self, url):
        if url.rstrip("/") == ESPACE_ENCODAGE.rstrip("/"):
            return SCHEMA_ENCODAGE.read_bytes()
        if not url.startswith("http://127.0.0.1:"):
            raise AssertionError(f"zeep voulait lire {url}")
        return super().load(url)


def egal(obtenu, attendu, quoi):
    if obtenu != attendu:
        raise AssertionError(f"{quoi}: {obtenu!r} au lieu de {attendu!r}")


def faute(appel, quoi):
    try:
        appel()
    except zeep.exceptions.Fault as f:
        return f
    raise AssertionError(f"{quoi}: pas de faute")


def essayer(port):
    client = zeep.Client(f"http://127.0.0.1:{port}{RACINE}/essai.wsdl", transport=TransportLocal())
    service = client.bind("KSEssaiSoap", "PortEssaiSoap")
    bis = client.bind("KSEssaiSoap", "PortEssaiSoapBis")
    fiche_t = client.get_type("ns0:TFicheSoapEssai")
    adresse_t = client.get_type("ns0:TAdresseSoapEssai")
    fiches_t = client.get_type("ns0:TArrayOfFicheSoapEssai")
    textes_t = client.get_type("ns0:TListeTextesSoapEssai")

    # Every value of a record, sent and answered back.
    moins_5_30 = datetime.timezone(datetime.timedelta(hours=-5, minutes=-30))
    fiches = [
        dict(Nom='a<b & "c" é > ]]>', Actif=True, Entier=-2147483648, Numero=4294967295, Petit=65535,
             Naissance=datetime.datetime(1999, 12, 31, 23, 59, 59, 124000, tzinfo=moins_5_30),
             Modification=datetime.datetime(2024, 3, 1, 8, 30, tzinfo=datetime.timezone.utc),
             Heure=datetime.time(10, 30, 15), Photo=bytes(range(256)), Couleur="cseBleu",
             Adresse=dict(Rue="1 rue de l'École", CodePostal=7500)),
        dict(Nom="Zoé", Actif=False, Entier=2147483647, Numero=0, Petit=0,
             Naissance=datetime.datetime(2024, 2, 29, 0, 0, tzinfo=datetime.timezone(datetime.timedelta(hours=14))),
             Modification=datetime.datetime(1900, 1, 1, 12, 0, tzinfo=datetime.timezone.utc),
             Heure=datetime.time(0, 0, 0), Photo=b"\x00", Couleur="cseRouge",
             Adresse=dict(Rue="", CodePostal=1)),
    ]

    def comparer_fiche(obtenue, attendue, quoi):
        for nom, valeur in attendue.items():
            lue = obtenue[nom]
            if nom == "Adresse":
                egal((lue.Rue or "", lue.CodePostal), (valeur["Rue"], valeur["CodePostal"]), f"{quoi}.Adresse")
            elif isinstance(valeur, datetime.datetime):
                egal(lue, valeur, f"{quoi}.{nom}")
                egal(lue.utcoffset(), valeur.utcoffset(), f"{quoi}.{nom} (décalage)")
            else:
                egal(lue, valeur, f"{quoi}.{nom}")

    def construire(f):
        return fiche_t(**{**f, "Adresse": adresse_t(**f["Adresse"])})

    for k, f in enumerate(fiches):
        comparer_fiche(service.Echo(construire(f)), f, f"Echo[{k}]")
    rendues = service.EchoFiches(fiches_t([construire(f) for f in fiches]))
    egal(len(rendues), 2, "EchoFiches (nombre)")
    for k, f in enumerate(fiches):
        comparer_fiche(rendues[k], f, f"EchoFiches[{k}]")
    egal(service.EchoFiches(fiches_t([])), [], "EchoFiches (vide)")

    egal(service.Joindre(textes_t(["a", "b<&>", "é"]), " | "), "a | b<&> | é", "Joindre")
    reponse = service.Compter(5, 99)
    egal((reponse["return"], reponse["ATotal"], reponse["ADouble"]), (True, 104, 10), "Compter")
    reponse = service.Compter(65535, 0)
    egal((reponse["return"], reponse["ATotal"], reponse["ADouble"]), (True, 65535, 131070), "Compter (bornes)")

    etat = service.Etat()
    egal((etat.NomServeur, etat.NombreClients, etat.Charge, etat.EnService, etat.Couleur, etat.Port),
         ("Serveur <0> & cie", 12, 0, True, "cseRouge", 8080), "Etat")
    egal(etat.Depuis, datetime.datetime(2024, 1, 15, 8, 30, tzinfo=datetime.timezone(datetime.timedelta(hours=1))),
         "Etat.Depuis")
    etats = service.Etats(200)
    egal(len(etats), 200, "Etats (nombre)")
    egal([(e.Version, e.Charge, e.Couleur) for e in etats[:4]],
         [("1.0.0", 0, "cseRouge"), ("1.1.0", -1, "cseVert"), ("1.2.0", -2, "cseBleu"), ("1.3.0", -3, "cseRouge")],
         "Etats")
    egal(etats[199].NomServeur, "Serveur <199> & cie", "Etats[199]")

    egal(bis.Version(), "Essai 2.0", "Bis.Version")
    egal(bis.Etat("cseBleu").Couleur, "cseBleu", "Bis.Etat")

    # Faults, answered with status 200: zeep reads them as such.
    f = faute(lambda: service.Lever("a<b & c", 0), "Lever 0")
    egal((f.code, f.message, f.detail), ("soapenv:Server", "a<b & c", None), "Lever 0")
    f = faute(lambda: service.Lever("déjà là", 1), "Lever 1")
    egal((f.message, [e.tag for e in f.detail]),
         ("déjà là", ["{http://essai.kalostrennium.fr/frahtm/KSEssaiSoap.html}REEssaiSimple"]), "Lever 1")
    f = faute(lambda: service.Lever("fichier", 2), "Lever 2")
    detail = f.detail[0]
    egal(detail.tag, "{http://essai.kalostrennium.fr/frahtm/KSEssaiSoap.html}REEssaiAvecDate", "Lever 2")
    egal([(e.tag, e.text) for e in detail], [("DateFichier", "2024-01-15T08:30:00+01:00")], "Lever 2 (détail)")


def main():
    return essayer_sur_hote("client_soap_zeep", __doc__, essayer)


if __name__ == "__main__":
    sys.exit(main())
