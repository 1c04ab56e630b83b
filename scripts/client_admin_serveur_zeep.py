#!/usr/bin/env python3
"""The data server's administration services against a SOAP client written apart from the program
(zeep, Debian's python3-zeep).

    client_admin_serveur_zeep.py <HoteHttpEssai>

Starts the test host with -AdminServeur on a free loopback port: zeep reads the committed WSDL the
host serves at "AdminServeur.wsdl" (the program's resource) through its listening socket, finds the
fourteen ports with their addresses under the console's base path and the host it was asked on,
and calls one operation of each port with arguments of the WSDL's types (records, nested records,
arrays of strings and of records, an enumeration, a date, an empty record). No port has its service
yet: each call must come back as the fault that names its port, which the server writes only once
it has read the call's arguments. Then, by hand: the SOAP action of GetInfosVersion posted to any
address under the base path reaches its port; an address outside the base path is 404.
"""
import datetime
import http.client
import sys

from client_soap_zeep import TransportLocal, egal, faute
from hote_http_essai import essayer_sur_hote

RACINE = "/ks/administration/serveur"
PORTS = [
    "PortAntiVirus", "PortArchivageSauvegarde", "PortDebogage", "PortEtatServeur", "PortGestionFichierBase",
    "PortGestionFichierBaseKS", "PortGestionUtilisateurs", "PortHistoriqueAdministration",
    "PortInfosServeurDonnees", "PortParametresConnexionServiceNTClient", "PortParametresMiseAJourAutomatique",
    "PortParametresSecurite", "PortPublicationServeur", "PortSurveillanceServeur",
]


def essayer(port):
    import zeep

    client = zeep.Client(f"http://127.0.0.1:{port}{RACINE}/AdminServeur.wsdl", transport=TransportLocal())
    service = client.wsdl.services["KSAdminServeur"]
    egal(list(service.ports), PORTS, "ports")
    for nom, p in service.ports.items():
        egal(p.binding_options["address"], f"http://127.0.0.1:{port}{RACINE}/{nom[4:]}", f"{nom} (adresse)")
    t = lambda nom: client.get_type(f"ns0:{nom}")  # noqa: E731

    grille = t("TParametresGrilleHoraire")(
        JoursOuvres=t("TArrayOfJourOuvre")([t("TJourOuvre")(JourKS="KS_Lundi", Ouvre=True),
                                            t("TJourOuvre")(JourKS="KS_Dimanche", Ouvre=False)]),
        NbHeuresParJour=10, NbPlacesParHeure=2)
    appels = {
        "PortAntiVirus": ("DefinirParametresSse", [True, "sse.lycee.fr", 1344]),
        "PortArchivageSauvegarde": ("SetInfosSauvegarde",
                                    [t("TInfosSauvegarde")(Active=True, Frequence=60, Destination="/srv/é<&>")]),
        "PortDebogage": ("ArreterServeur", []),
        "PortEtatServeur": ("GetInfosVersion", []),
        "PortGestionFichierBase": ("GetBases", [t("TListeCategories")(["BASES", "ARCHIVES"])]),
        "PortGestionFichierBaseKS": ("NouvelleBaseKS", [
            "Nouvelle.kal", datetime.datetime(2026, 9, 1, 8, 0, tzinfo=datetime.timezone.utc), grille]),
        "PortGestionUtilisateurs": ("SetMotDePasseSPR", ["secret"]),
        "PortHistoriqueAdministration": ("GetJournal", [t("TListeCategoriesJournal")(["HIST", "TRACE"]), 0]),
        "PortInfosServeurDonnees": ("SetNomPublieServeurDonnees", ["Lycée Émile Zola"]),
        "PortParametresConnexionServiceNTClient": ("SetParametresConnexionServiceNTClient", [
            t("TInfosConnexionServiceNTClient")(Adresse="127.0.0.1", Port="8090", Login="", MotDePasse="")]),
        "PortParametresMiseAJourAutomatique": ("SetParametresMiseAJourAutomatique", [
            t("TInfosMiseAJourAutomatique")(Active=True, HeureFixe=120, AuDemarrage=False)]),
        "PortParametresSecurite": ("GetModePasDeBlacklistage", []),
        "PortPublicationServeur": ("MettreEnService", [t("TContexteMiseEnService")()]),
        "PortSurveillanceServeur": ("GetStatistiques", []),
    }
    egal(sorted(appels), sorted(PORTS), "un appel par port")
    for nom in PORTS:
        operation, arguments = appels[nom]
        lie = client.bind("KSAdminServeur", nom)
        f = faute(lambda: getattr(lie, operation)(*arguments), f"{nom}.{operation}")
        egal(f.message, f"Le service SOAP {nom} n'a pas pu être créé", f"{nom}.{operation}")

    # Any address under the base path reaches the port of the SOAP action; none outside it.
    enveloppe = ('<e:Envelope xmlns:e="http://schemas.xmlsoap.org/soap/envelope/"><e:Body>'
                 '<n:GetInfosVersion xmlns:n="urn:KSSvcAdminServeur-PortEtatServeur"/></e:Body></e:Envelope>')
    for chemin, statut in ((f"{RACINE}/n/importe/quoi", 200), (f"{RACINE}/", 200), ("/EtatServeur", 404)):
        connexion = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
        connexion.request("POST", chemin, enveloppe.encode(), {
            "Content-Type": "text/xml; charset=utf-8",
            "SOAPAction": '"urn:KSSvcAdminServeur-PortEtatServeur#GetInfosVersion"'})
        reponse = connexion.getresponse()
        corps = reponse.read().decode("utf-8", "replace")
        connexion.close()
        egal(reponse.status, statut, f"POST {chemin}")
        if statut == 200 and "PortEtatServeur" not in corps:
            raise AssertionError(f"POST {chemin}: {corps}")


def main():
    return essayer_sur_hote("client_admin_serveur_zeep", __doc__, essayer, "-AdminServeur")


if __name__ == "__main__":
    sys.exit(main())
