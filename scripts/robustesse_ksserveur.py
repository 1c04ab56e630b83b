#!/usr/bin/env python3
"""KsServeur joined to its controller, KsControleur, tried by clients of its wire (client_ksserveur.py,
no code of the program) that close at once, flood, speak in clear or out of turn: three processes on
loopback.

    robustesse_ksserveur.py <KsServeur> <KsControleur>

KsControleur and KsServeur serving its planning start as ./ks run starts them (as in
bout_en_bout_controleur.py); the clients that log in are SPR. Each client connects from a loopback address of its own group (127.x.y.z stands for another machine), at
most ten connections an address: every connection costs its address black-list points until a login.
What is checked, each case in turn:
- closes: 1, 20 and 200 connected clients close at once while another client makes round trips
  (long processing, answered by KsServeur itself); its longest round trip, and the wait of a client
  connecting right after the closes for its idents, stay within 50 ms (plus 3 ms a close) of the
  longest round trip before the closes (3 ms a close for the sanitizers' build): no close holds
  KsServeur's loop (each one is told to the controller, which forgets the relayed connection); a
  case is tried up to three times and fails when every try overruns (a machine's stall passes);
- flood: 1, 20 and 200 clients without a login each send two orders of a class KsServeur does not
  know, of 64 KiB that do not shrink each: each is answered with the refusal, and the controller's
  end of the link receives next to nothing (`ss` reads its socket's received bytes);
- before a login, the login orders KsServeur passes on to the controller are bounded: one of 20 KiB
  is refused; of 24 sent in a row, the first eight reach the controller (its answer: the log-in
  refused, the connection never identified), then about two a second, the others refused; a login
  then goes through as ever;
- a clear (not enciphered) call from a logged-in user is answered with the refusal, enciphered, and
  the session goes on (no drop, no black-listing of its address);
- a malformed frame from a connection without a login black-lists its address: that connection is
  ended with the cause "address black-listed" (10), a new connection from the address is refused, a
  user logged in from the same address goes on, another address is served;
- a call addressed to every connection is neither run nor answered, from a client with or without
  a login; the next call is answered as ever.
Bounded to 100 s; fails with what went wrong.
"""
import os
import re
import socket
import struct
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bout_en_bout_controleur as bec  # noqa: E402
import client_ksserveur as ks  # noqa: E402

BORNE = 100.0
REFUS = " Réponse forcée sur requete non autorisée"
MDA_ADRESSE_IP_BLACKLISTEE = 10
GE_TOUS_CONNECTES = 0
# Every connection costs its address 20 points of 300 until a login gives them back.
CONNEXIONS_PAR_ADRESSE = 10
# What the controller's end of the link may receive while the flood's orders are refused.
OCTETS_CONTROLEUR_ADMIS = 65536
# The bounds KsServeur puts on what a connection without a login passes on.
TAILLE_MAX_RELAYEE = 16384
RELAYES_D_UN_COUP = 8
RELAYES_PAR_SECONDE = 2


class Adresses:
    """Loopback source addresses of one group (127.<groupe>.y.z), each given out
    CONNEXIONS_PAR_ADRESSE times at most."""

    def __init__(self, groupe):
        self.groupe = groupe
        self.rang = 0
        self.donnees = CONNEXIONS_PAR_ADRESSE

    def nouvelle(self):
        self.rang += 1
        self.donnees = 0
        return self.adresse()

    def adresse(self):
        return f"127.{self.groupe}.{self.rang // 250}.{self.rang % 250 + 1}"

    def suivante(self):
        if self.donnees >= CONNEXIONS_PAR_ADRESSE:
            self.nouvelle()
        self.donnees += 1
        return self.adresse()


def connecter(port, source):
    return ks.ClientKs("127.0.0.1", port, source=source)


def demarrer(programme, controleur_programme, racine, fin, processus):
    """KsControleur and KsServeur serving its planning: (KsServeur's port, the controller's)."""
    ports = bec.demarrer(programme, controleur_programme, racine, bec.environnement(racine), fin, processus)
    if ports is None:
        raise ks.ErreurProtocole("démarrage")
    port_controleur, port = ports
    return port, port_controleur


def loguer(client):
    """SPR's login, asking to modify: the status granted."""
    return client.loguer("", "", "SPR", bec.MOT_DE_PASSE_SPR, ks.DEMANDE_MODIF)


def octets_recus_controleur(port_controleur):
    """The bytes the controller's end of the link has received (the established sockets of its port)."""
    sortie = subprocess.run(["ss", "-tinH", "state", "established", "(", "sport", "=", f":{port_controleur}", ")"],
                            capture_output=True, text=True, check=True).stdout
    return sum(int(n) for n in re.findall(r"bytes_received:(\d+)", sortie))


def allers_retours(sonde, etat, nombre, duree=0.0):
    """At least `nombre` long-processing round trips, and for at least `duree` s: the longest (s)."""
    plus_long = 0.0
    debut = time.monotonic()
    faits = 0
    while faits < nombre or time.monotonic() - debut < duree:
        etat[0] = not etat[0]
        t = time.monotonic()
        sonde.traitement_long(etat[0])
        plus_long = max(plus_long, time.monotonic() - t)
        faits += 1
    return plus_long


def fermetures(port, adresses, sonde, etat, erreurs):
    # A close that holds the loop shows at every try; a stall of the shared machine's scheduler
    # rarely twice in a row: a case fails when its three tries all overrun.
    for n in (1, 20, 200):
        for essai in range(1, 4):
            clients = [connecter(port, adresses.suivante()) for _ in range(n)]
            avant = allers_retours(sonde, etat, 20)
            for c in clients:
                c.fermer()
            pendant = allers_retours(sonde, etat, 20, 0.3)
            t = time.monotonic()
            connecter(port, adresses.suivante()).fermer()
            idents = time.monotonic() - t
            limite = max(avant, 0.005) + 0.05 + 0.003 * n
            print(f"fermetures {n:3} (essai {essai}): aller-retour le plus long {avant * 1000:.1f} ms avant, "
                  f"{pendant * 1000:.1f} ms pendant; idents en {idents * 1000:.1f} ms (au plus {limite * 1000:.0f} ms)")
            if pendant <= limite and idents <= limite:
                break
        bec.verifier(pendant <= limite, f"{n} fermetures: aller-retour de {pendant * 1000:.0f} ms", erreurs)
        bec.verifier(idents <= limite, f"{n} fermetures: idents en {idents * 1000:.0f} ms", erreurs)


def inondation(port, port_controleur, adresses, erreurs):
    corps = os.urandom(65536)
    for n in (1, 20, 200):
        clients = [connecter(port, adresses.suivante()) for _ in range(n)]
        avant = octets_recus_controleur(port_controleur)
        for c in clients:
            for _ in range(2):
                c.envoyer_ordre_reseau("TOrdreInconnuEssai", corps, interlocuteur=ks.INTERLOCUTEUR_CONTROLEUR)
        refus = 0
        for c in clients:
            for _ in range(2):
                try:
                    c.lire_reponse()
                except ks.ExceptionDistante as e:
                    refus += e.message == REFUS
        recus = octets_recus_controleur(port_controleur) - avant
        for c in clients:
            c.fermer()
        print(f"inondation {n:3}: {refus} refus sur {2 * n}, {recus} octets reçus par le contrôleur")
        bec.verifier(refus == 2 * n, f"inondation de {n}: {refus} refus sur {2 * n}", erreurs)
        bec.verifier(recus <= OCTETS_CONTROLEUR_ADMIS, f"inondation de {n}: {recus} octets au contrôleur", erreurs)


def se_loguer_sans_identification(client, bourrage=b""):
    """A log-in order of a connection never identified: the controller's answer class, or the refusal."""
    try:
        classe, _ = client.ordre_reseau("TSeLoguer", bytes([ks.DEMANDE_MODIF, 0]) + bourrage,
                                        interlocuteur=ks.INTERLOCUTEUR_CONTROLEUR)
        return classe.upper()
    except ks.ExceptionDistante as e:
        return e.message


def bornes_avant_login(port, port_controleur, adresses, erreurs):
    client = connecter(port, adresses.nouvelle())
    avant = octets_recus_controleur(port_controleur)
    reponse = se_loguer_sans_identification(client, bytes(TAILLE_MAX_RELAYEE + 4096))
    recus = octets_recus_controleur(port_controleur) - avant
    bec.verifier(reponse == REFUS and recus < TAILLE_MAX_RELAYEE,
                 f"ordre de login de 20 Kio: {reponse!r}, {recus} octets au contrôleur", erreurs)
    client.fermer()
    client = connecter(port, adresses.nouvelle())
    debut = time.monotonic()
    reponses = [se_loguer_sans_identification(client) for _ in range(24)]
    duree = time.monotonic() - debut
    relayes = reponses.count("TSELOGUER")
    print(f"ordres de login d'un coup: {relayes} sur 24 passés au contrôleur en {duree * 1000:.0f} ms")
    bec.verifier(RELAYES_D_UN_COUP <= relayes <= RELAYES_D_UN_COUP + RELAYES_PAR_SECONDE * duree + 1 and
                 reponses.count(REFUS) == 24 - relayes and reponses[:RELAYES_D_UN_COUP] == ["TSELOGUER"] * 8,
                 f"ordres de login d'un coup: {reponses}", erreurs)
    client.fermer()
    client = connecter(port, adresses.nouvelle())
    bec.verifier(loguer(client) == ks.AUTORISE_MODIF,
                 "login après les refus", erreurs)
    client.fermer()


def appel_clair(port, adresses, erreurs):
    source = adresses.nouvelle()
    client = connecter(port, source)
    loguer(client)
    client.envoyer_ordre_reseau("TOrdreInvocationService", proxies_champs(), ks.AUTORISATION_AVANT_LOGIN, clair=True)
    try:
        client.lire_reponse()
        erreurs.append("appel en clair d'une session chiffrée exécuté")
    except ks.ExceptionDistante as e:
        bec.verifier(e.message == REFUS, f"refus de l'appel en clair: {e}", erreurs)
    bec.verifier(ks.ISERVICE_BASE_PUBLIEE.bytes_le in client.proxies_serveur(), "session après l'appel en clair",
                 erreurs)
    connecter(port, source).fermer()  # the address is not black-listed
    client.fermer()


def proxies_champs():
    return ks.champs_appel(ks.CLEF_LISTE_PROXIES_SERVEUR, ks.ISERVICE_GESTION_PROXIES, 0,
                           struct.pack("<I", ks.TOUS_TYPES_DE_CLIENT))


def liste_noire(port, adresses, erreurs):
    source = adresses.nouvelle()
    logue = connecter(port, source)
    loguer(logue)
    fautif = connecter(port, source)
    fautif.socket.sendall(struct.pack("<BBi", 2, 1, 5) + b"abcde")  # a frame of version 2
    try:
        fautif.attendre(lambda o, p: False)
    except (ks.ErreurProtocole, OSError):
        pass
    bec.verifier(fautif.deconnexions == [MDA_ADRESSE_IP_BLACKLISTEE], f"fautif: annonces {fautif.deconnexions}",
                 erreurs)
    fautif.fermer()
    try:
        connecter(port, source).fermer()
        erreurs.append("nouvelle connexion admise d'une adresse en liste noire")
    except (ks.ErreurProtocole, OSError):
        pass
    try:
        bec.verifier(ks.ISERVICE_BASE_PUBLIEE.bytes_le in logue.proxies_serveur(), "appel du connecté", erreurs)
    except (ks.ErreurProtocole, ks.ExceptionDistante, OSError) as e:
        erreurs.append(f"connecté de l'adresse en liste noire: {e}")
    bec.verifier(logue.deconnexions == [], f"connecté: annonces {logue.deconnexions}", erreurs)
    logue.fermer()
    connecter(port, adresses.nouvelle()).fermer()


def pas_de_reponse(client, delai=0.5):
    client.socket.settimeout(delai)
    try:
        client.lire_reponse()
        return False
    except socket.timeout:
        return True
    finally:
        client.socket.settimeout(client.delai)


def ordre_a_tous(port, adresses, erreurs):
    sans_login = connecter(port, adresses.nouvelle())
    logue = connecter(port, adresses.nouvelle())
    loguer(logue)
    for nom, client in (("sans login", sans_login), ("connecté", logue)):
        client.envoyer_ordre_reseau("TOrdreInvocationService", proxies_champs(), ks.AUTORISATION_AVANT_LOGIN,
                                    genre=GE_TOUS_CONNECTES)
        bec.verifier(pas_de_reponse(client), f"ordre à tous d'un client {nom} répondu", erreurs)
        bec.verifier(ks.ISERVICE_BASE_PUBLIEE.bytes_le in client.proxies_serveur(), f"appel suivant ({nom})",
                     erreurs)
    bec.verifier(pas_de_reponse(sans_login, 0.1), "réponse à l'ordre d'un autre", erreurs)
    sans_login.fermer()
    logue.fermer()


def main():
    programme, controleur_programme = sys.argv[1], sys.argv[2]
    debut = time.monotonic()
    fin = debut + BORNE
    erreurs = []
    with tempfile.TemporaryDirectory() as racine:
        processus = []
        sonde = None
        try:
            port, port_controleur = demarrer(programme, controleur_programme, racine, fin, processus)
            # Once in service, the round trips' client from an address of its own (the tries
            # before the service cost 127.0.0.1 its points).
            premier, _, _ = bec.client_en_service(port, fin)
            premier.fermer()
            groupe = iter(range(10, 60))
            sonde = connecter(port, Adresses(next(groupe)).nouvelle())
            etat = [False]
            fermetures(port, Adresses(next(groupe)), sonde, etat, erreurs)
            inondation(port, port_controleur, Adresses(next(groupe)), erreurs)
            bornes_avant_login(port, port_controleur, Adresses(next(groupe)), erreurs)
            appel_clair(port, Adresses(next(groupe)), erreurs)
            liste_noire(port, Adresses(next(groupe)), erreurs)
            ordre_a_tous(port, Adresses(next(groupe)), erreurs)
            for p, nom in zip(reversed(processus), ("KsServeur", "KsControleur")):
                bec.arreter(p, nom, fin, erreurs)
        except (ks.ErreurProtocole, ks.ExceptionDistante, ks.ErreurLogin, OSError, subprocess.SubprocessError) as e:
            traceback.print_exc()
            erreurs.append(f"{type(e).__name__}: {e}")
        finally:
            if sonde:
                sonde.fermer()
            bec.tuer_restants(processus)
    return bec.bilan(erreurs, debut)


if __name__ == "__main__":
    sys.exit(main())
