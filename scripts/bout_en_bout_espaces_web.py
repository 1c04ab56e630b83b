#!/usr/bin/env python3
"""The web-space entry service of a served base, end to end: KsControleur, KsServeur serving its
planning (as bout_en_bout_controleur.py starts them) and clients of the wire (client_ksserveur.py,
no code of the program).

    bout_en_bout_espaces_web.py <KsServeur> <KsControleur>

- a client declares itself a web-space server (its host descriptor, process kind 4), logs in as
  SPR and loads the published base: the base's proxies name IServiceDuruvOvo;
- it sends entries that no base may take: a text that is not JSON, an object without its
  request, an entry kind no handler serves ("Saisie" 8), a malformed cipher key: each call
  answers, each report comes back as a notification carrying its critical text, and the base's
  file is the same bytes as before;
- a client logged in as SPR that declared nothing calls the same operation: refused with
  "Droits insuffisants", no report;
- SIGTERM ends both programs with 0.
Bounded to 100 s; fails with what went wrong.
"""
import os
import struct
import sys
import tempfile
import time
import uuid

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bout_en_bout_controleur as bec  # noqa: E402
import client_ksserveur as ks  # noqa: E402

BORNE = 100.0
ISERVICE_DURUV_OVO = uuid.UUID("42945A48-372B-4228-BE15-97828CDEFA21")
CM_ENVOYER_HOST = 0x6
GP_SERVEUR_HTTP = 4
# The oldest layout of a host descriptor: the process kind, the host's name (a short string), the
# version block.
TAILLE_HOST = 53


def declarer_serveur_http(client):
    descripteur = bytearray(TAILLE_HOST)
    descripteur[0] = GP_SERVEUR_HTTP
    nom = b"espaces-web"
    descripteur[1] = len(nom)
    descripteur[2:2 + len(nom)] = nom
    client.envoyer(CM_ENVOYER_HOST, bytes(descripteur))


def traiter(client, services, numero, texte):
    """TraiterSaisiesNet(-5, 7, numero, texte, no files): the call's answer."""
    parametres = struct.pack("<iII", -5, 7, numero) + ks.chaine(texte) + ks.chaine("NIL")
    return client.appeler(services, ISERVICE_DURUV_OVO, 0, parametres)


def rapport(client, contenu, fin):
    """The first notification the server sent that holds `contenu` (UTF-8 or UTF-16), taken from
    what the client kept; None when none came before `fin`."""
    formes = (contenu.encode("utf-8"), contenu.encode("utf-16-le"))
    while True:
        for i, (classe, corps) in enumerate(client.ordres_recus):
            if classe.upper() == "TNOTIFICATIONSRESEAU" and any(f in corps for f in formes):
                del client.ordres_recus[i]
                return corps
        reste = fin - time.monotonic()
        if reste <= 0:
            return None
        client.socket.settimeout(reste)
        try:
            client.recevoir()
        except TimeoutError:
            return None
        finally:
            client.socket.settimeout(client.delai)


def scenario(programme, controleur_programme, racine, env, fin, processus, clients, erreurs):
    ports = bec.demarrer(programme, controleur_programme, racine, env, fin, processus)
    if ports is None:
        erreurs.append("démarrage")
        return
    _, port = ports
    controleur, serveur = processus[0], processus[1]
    web, services, _ = bec.client_en_service(port, fin)
    clients.append(web)
    declarer_serveur_http(web)
    bec.loguer_spr(web, erreurs, "login du serveur des espaces web")
    fichier_base, _, _ = web.telecharger_base_publiee()
    proxies = web.appeler(services, ks.ISERVICE_GESTION_PROXIES, 0, struct.pack("<I", ks.TOUS_TYPES_DE_CLIENT))
    bec.verifier(ISERVICE_DURUV_OVO.bytes_le in proxies, "IServiceDuruvOvo absent des proxies de la base", erreurs)
    with open(fichier_base, "rb") as f:
        avant = f.read()
    entrees = [
        ("pas du JSON", "JSONRacineParametres non trouvé"),
        ("[" * 200 + "]" * 200, "JSONRacineParametres non trouvé"),
        ('{"donnees":{}}', "Noeud C_Xml_Signature non trouvé"),
        ('{"_Signature_":{},"InfosSaisie":{"Saisie":8,"Espace":1,"Utilisateur":{"G":2,"N":"1"}}}',
         "Utilisateur incorrect !"),
        ('{"_Signature_":{},"InfosSaisie":{"Saisie":14,"Espace":1}}', "Type de saisie non renseigné !"),
        ('{"_Signature_":{},"InfosSaisie":{"Cryptage":{"Alea":"x","Cle":"zz"},"Saisie":5,"Espace":1}}',
         "Valeur héxadécimale incorrecte"),
    ]
    for numero, (texte, attendu) in enumerate(entrees, start=1000):
        traiter(web, services, numero, texte)
        corps = rapport(web, attendu, min(fin, time.monotonic() + 10))
        bec.verifier(corps is not None and b'"Erreur_Saisie":true' in corps.replace(b"\x00", b""),
                     f"rapport de {texte[:40]!r}: {corps}", erreurs)
    with open(fichier_base, "rb") as f:
        bec.verifier(f.read() == avant, "fichier de la base changé par des saisies refusées", erreurs)
    # A plain client, logged in as SPR: refused, no report.
    simple = ks.ClientKs("127.0.0.1", port)
    clients.append(simple)
    bec.loguer_spr(simple, erreurs, "login d'un client simple")
    bec.attendre_refus(lambda: traiter(simple, services, 2000, "pas du JSON"), "Droits insuffisants",
                       "saisie d'un client simple", erreurs)
    bec.verifier(rapport(web, "JSONRacineParametres", time.monotonic() + 0.5) is None,
                 "rapport d'une saisie refusée", erreurs)
    for client in (web, simple):
        client.fermer()
    bec.arreter(serveur, "KsServeur", fin, erreurs)
    bec.arreter(controleur, "KsControleur", fin, erreurs)


def main():
    programme, controleur_programme = sys.argv[1], sys.argv[2]
    debut = time.monotonic()
    fin = debut + BORNE
    erreurs = []
    with tempfile.TemporaryDirectory() as racine:
        processus = []
        clients = []
        try:
            scenario(programme, controleur_programme, racine, bec.environnement(racine), fin, processus, clients,
                     erreurs)
        except (ks.ErreurProtocole, ks.ExceptionDistante, ks.ErreurLogin, OSError) as e:
            erreurs.append(f"{type(e).__name__}: {e}")
        finally:
            for c in clients:
                c.fermer()
            bec.tuer_restants(processus)
    return bec.bilan(erreurs, debut)


if __name__ == "__main__":
    sys.exit(main())
