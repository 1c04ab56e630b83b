#!/usr/bin/env python3
"""The test controller, KsServeur serving its planning, and a client of the wire (client_ksserveur.py,
no code of the program): three processes on loopback, end to end.

    bout_en_bout_controleur.py <KsServeur> <ControleurEssai>

In a temporary folder (the data folders of both programs under it):
- the test controller starts: it makes its users base (an administrator and a consultation
  user), the planning's data-server row naming a small base file, that file, and KsServeur's
  store pointed at it (its address and port, presence search off, the administrator's login
  stored for the service); it prints its TCP port;
- KsServeur starts as the planning's service ("-Serveur <planning> -svc") on a free port: it
  joins the controller from its stored settings, fetches its row, logs in by itself, opens the
  base its row names and puts it into service;
- a client connects (turned away while KsServeur is not linked to its controller: it tries
  again) and asks the published base: the network identifiers of its services and
  notifications come back;
- a second client logs in with a wrong password: refused (result 2), its connection goes on in
  clear; the first logs in as the administrator through KsServeur (relayed to the controller):
  the status asked is granted and from then on every frame is enciphered both ways, the
  published base and the server-level proxies answered over it;
- the published base's stream is downloaded whole, in pieces, its description naming the file of
  the planning's row: the file's name, then the file's bytes (their digest the file's);
- the server-files service: the administrator's check of the base file finds nothing wanting,
  its deletion of a bare name is refused ("Action refusée par le serveur");
- the second client logs in as the consultation user (granted consultation) and downloads the
  published base too; a third logs in without downloading it; the consultation user's deletion of
  the base file is refused with "Droits insuffisants", the file kept;
- the base's proxies name IServiceCivilite; the administrator creates a civility: the change is
  journalled into the base file, and the second client receives its notification (the commands
  of the creation), the third none; the consultation user's same call is refused with "Droits
  insuffisants", nothing created (the administrator's next civility takes the next number);
- before the stop, the published base holds the copies of both users that its reading made;
- SIGTERM: the client is told that the server stops, KsServeur ends with 0;
- the base file then holds those copies (the file the controller made names no user);
- KsServeur started again on the same file (the controller still running): in service again, the
  published base the same bytes as before the stop (the saved copies and the journalled
  civilities read back, no replay failure), the next civility taking the next number; it ends
  with 0, then the controller ends with 0.
Bounded to 30 s; fails with what went wrong.

    bout_en_bout_controleur.py --banc <KsServeur> <ControleurEssai>

runs bench_bout_en_bout's logged-in lines (see banc below).
"""
import hashlib
import os
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import uuid

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_ksserveur as ks  # noqa: E402

PLANNING = "{B0E7A1C4-5D2F-4E8B-9A36-0C1D2E3F4A5B}"
ISERVICE_CIVILITE = uuid.UUID("2ED23631-3E7F-4261-ACFE-FDB56C96266A")
MDA_ARRET_FONCTION_SERVEUR = 4
# The server-files check of a file named whole, and that it is there (bits 0 and 2).
EXISTE_FICHIER_COMPLET = 0b101
BORNE = 30.0
# The names of the controller's two users, which the planning's copies of them carry.
COPIES_UTILISATEURS = ("Administrateur", "Consultation")


def attendre_port(processus, prefixe, fin):
    """The port of the line '<prefixe> TCP <port>' the process prints (None if it ends first)."""
    while time.monotonic() < fin:
        ligne = processus.stdout.readline()
        if not ligne:
            return None
        mots = ligne.split()
        if len(mots) == 3 and mots[:2] == [prefixe, "TCP"]:
            return int(mots[2])
    return None


def contient(octets, texte):
    """Whether the bytes hold the text, in UTF-8 or in UTF-16."""
    return texte.encode("utf-8") in octets or texte.encode("utf-16-le") in octets


def sans_ecriture(octets):
    """The bytes of a served base without what every write of it refreshes: the date of the
    last write (the real just before the identity card, with the card's length and the canary
    between) and the card's own writing date. Each is zeroed where it stands, in UTF-8 or UTF-16."""
    octets = bytearray(octets)
    for codage in ("utf-8", "utf-16-le"):
        debut = octets.find("<?xml".encode(codage))
        if debut < 0:
            continue
        # The 16 bytes before the card: the date (8), the canary (4), the length (4).
        octets[max(0, debut - 16):debut] = bytes(debut - max(0, debut - 16))
        balise = "<DATEECRITURE>".encode(codage)
        date = octets.find(balise, debut)
        if date >= 0:
            taille = len("2026-01-01T00:00:00".encode(codage))
            octets[date + len(balise):date + len(balise) + taille] = bytes(taille)
    return bytes(octets)


def verifier(condition, texte, erreurs):
    if not condition:
        erreurs.append(texte)


def attendre_refus(appel, message, texte, erreurs):
    """The call raises the server's exception of that message."""
    try:
        appel()
        erreurs.append(f"{texte}: admise")
    except ks.ExceptionDistante as e:
        verifier(e.message == message, f"{texte}: {e}", erreurs)


def client_en_service(port, fin):
    """A client of KsServeur once its base is in service: (client, services, notifications).
    Until then KsServeur closes new connections (no link yet) or has no published base."""
    derniere = None
    while time.monotonic() < fin:
        client = None
        try:
            client = ks.ClientKs("127.0.0.1", port, delai=max(0.5, min(5.0, fin - time.monotonic())))
            services, notifications = client.base_publiee()
            return client, services, notifications
        except (ks.ErreurProtocole, ks.ExceptionDistante, OSError) as e:
            derniere = e
            if client:
                client.fermer()
        time.sleep(0.1)
    raise ks.ErreurProtocole(f"base jamais en service ({derniere})")


def vider_sortie(processus):
    """Reads what the process prints from now on, so that a full pipe never stops it."""
    threading.Thread(target=lambda: processus.stdout.read(), daemon=True).start()


def environnement(racine):
    return dict(os.environ, HOME=racine, XDG_DATA_HOME=os.path.join(racine, "donnees"),
                XDG_CONFIG_HOME=os.path.join(racine, "config"), XDG_RUNTIME_DIR=racine)


def demarrer(programme, controleur_programme, racine, env, fin, processus):
    """The test controller, then KsServeur serving its planning, both appended to `processus`:
    KsServeur's port, None when either does not start."""
    controleur = subprocess.Popen([controleur_programme, os.path.join(racine, "essai"), PLANNING],
                                  stdout=subprocess.PIPE, text=True, env=env)
    processus.append(controleur)
    if attendre_port(controleur, "ControleurEssai:", fin) is None:
        print("le contrôleur d'essai n'a pas démarré")
        return None
    vider_sortie(controleur)
    port = lancer_serveur(programme, env, fin, processus)
    if port is None:
        print("KsServeur n'a pas démarré")
    return port


def lancer_serveur(programme, env, fin, processus):
    """KsServeur serving the planning, appended to `processus`: its port, None when it does not
    start."""
    serveur = subprocess.Popen([programme, "-Serveur", PLANNING, "-svc", "-PortTcp", "0",
                                "-AdresseTcp", "127.0.0.1"], stdout=subprocess.PIPE, text=True, env=env)
    processus.append(serveur)
    port = attendre_port(serveur, "KsServeur:", fin)
    if port is not None:
        vider_sortie(serveur)
    return port


def arreter(processus, nom, fin, erreurs):
    processus.send_signal(signal.SIGTERM)
    code = processus.wait(timeout=max(1.0, fin - time.monotonic()))
    verifier(code == 0, f"{nom} a fini avec {code}", erreurs)


def banc(programme, controleur_programme):
    """bench_bout_en_bout's logged-in lines: the controller and KsServeur started as above, one
    client logged in as the administrator (every frame enciphered), then the benchmark's commands
    read on the input (client_ksserveur.py's --banc); the end of the input stops everything."""
    with tempfile.TemporaryDirectory() as racine:
        processus = []
        client = None
        try:
            fin = time.monotonic() + BORNE
            port = demarrer(programme, controleur_programme, racine, environnement(racine), fin, processus)
            if port is None:
                return 1
            client, _, _ = client_en_service(port, fin)
            if client.loguer("", "", "admin", "Secret!", ks.DEMANDE_MODIF) != ks.AUTORISE_MODIF or not client.session:
                print("erreur login", flush=True)
                return 1
            ks.executer_banc(client)
            return 0
        finally:
            if client:
                client.fermer()
            for p in reversed(processus):
                if p.poll() is None:
                    p.send_signal(signal.SIGTERM)
                    try:
                        p.wait(timeout=10)
                    except subprocess.TimeoutExpired:
                        p.kill()
                        p.wait()


def main():
    if sys.argv[1] == "--banc":
        return banc(sys.argv[2], sys.argv[3])
    programme, controleur_programme = sys.argv[1], sys.argv[2]
    debut = time.monotonic()
    fin = debut + BORNE
    erreurs = []
    with tempfile.TemporaryDirectory() as racine:
        env = environnement(racine)
        processus = []
        client = None
        clients = []
        try:
            fichier_base = os.path.join(racine, "essai", "plannings", "Essai.kal")
            port = demarrer(programme, controleur_programme, racine, env, fin, processus)
            if port is None:
                return 1
            controleur, serveur = processus[0], processus[1]
            client, services, notifications = client_en_service(port, fin)
            verifier(services.int != 0 and notifications.int != 0 and services != notifications,
                     f"identifiants de la base publiée {services} {notifications}", erreurs)
            autre = ks.ClientKs("127.0.0.1", port)
            clients.append(autre)
            try:
                autre.loguer("", "", "admin", "faux")
                erreurs.append("login admis avec un mauvais mot de passe")
            except ks.ErreurLogin as e:
                verifier(e.resultat == ks.MOT_DE_PASSE_INCORRECT, f"refus du mauvais mot de passe: {e}", erreurs)
            verifier(autre.session is None and autre.base_publiee() == (services, notifications),
                     "connexion refusée mal poursuivie", erreurs)
            statut = client.loguer("", "", "admin", "Secret!", ks.DEMANDE_MODIF)
            verifier(statut == ks.AUTORISE_MODIF, f"statut accordé {statut}", erreurs)
            verifier(client.session is not None, "session non chiffrée", erreurs)
            verifier(client.base_publiee() == (services, notifications), "base publiée après le login", erreurs)
            verifier(ks.ISERVICE_BASE_PUBLIEE.bytes_le in client.proxies_serveur(), "proxies après le login", erreurs)
            # The published base's stream, whole, from the file the planning's row names.
            nom_base, partiel, flux = client.telecharger_base_publiee(morceau=16384)
            verifier(nom_base == fichier_base and not partiel and len(flux) > 16384,
                     f"flux de la base: {nom_base} partiel {partiel}, {len(flux)} octets", erreurs)
            nom_flux, contenu = ks.ClientKs.lire_flux_base(flux)
            with open(fichier_base, "rb") as f:
                empreinte = hashlib.sha256(f.read()).hexdigest()
            verifier(nom_flux == fichier_base and hashlib.sha256(contenu).hexdigest() == empreinte,
                     f"contenu du flux ({nom_flux}, {len(contenu)} octets) autre que le fichier", erreurs)
            # The server-files service, for the administrator: the base file is there; a bare name
            # is refused.
            verifier(client.existe_repertoire_ou_fichier(EXISTE_FICHIER_COMPLET, fichier_base) == 0,
                     "fichier de la base introuvable par le service des fichiers", erreurs)
            attendre_refus(lambda: client.supprimer_fichier("Essai.kal"), "Action refusée par le serveur",
                           "suppression d'un nom nu", erreurs)
            # The consultation user, whose client loads the published base too; a third client
            # logged in that does not.
            statut = autre.loguer("", "", "consult", "Lecture", ks.DEMANDE_CONSULT)
            verifier(statut == ks.AUTORISE_CONSULT, f"statut accordé à la consultation {statut}", erreurs)
            autre.telecharger_base_publiee()
            tiers = ks.ClientKs("127.0.0.1", port)
            clients.append(tiers)
            tiers.loguer("", "", "consult", "Lecture", ks.DEMANDE_CONSULT)
            attendre_refus(lambda: autre.supprimer_fichier(fichier_base), "Droits insuffisants",
                           "suppression par la consultation", erreurs)
            verifier(os.path.getsize(fichier_base) == len(contenu), "fichier de la base touché", erreurs)
            # The base's proxies name its services; the administrator creates a civility: journalled
            # into the file, told to the client that loaded the base, not to the other.
            proxies = client.appeler(services, ks.ISERVICE_GESTION_PROXIES, 0, struct.pack("<I", ks.TOUS_TYPES_DE_CLIENT))
            verifier(ISERVICE_CIVILITE.bytes_le in proxies, "IServiceCivilite absent des proxies de la base", erreurs)
            (premier,) = struct.unpack("<I", client.appeler(services, ISERVICE_CIVILITE, 0, ks.chaine("Madame")))
            verifier(os.path.getsize(fichier_base) > len(contenu), "création absente du fichier de la base", erreurs)
            notification = autre.ordre_recu("TNotificationsReseau", max(1.0, fin - time.monotonic()))
            verifier(notification is not None and b"CIVILITE" in notification and b"Madame" in notification,
                     f"notification de la création: {notification}", erreurs)
            verifier(tiers.ordre_recu("TNotificationsReseau", 0.3) is None,
                     "notification à un client sans la base", erreurs)
            # The consultation user's same call: refused, nothing created (the administrator's next
            # civility takes the next number).
            try:
                autre.appeler(services, ISERVICE_CIVILITE, 0, ks.chaine("Monsieur"))
                erreurs.append("création admise pour la consultation")
            except ks.ExceptionDistante as e:
                verifier(e.message == "Droits insuffisants", f"refus de la consultation: {e}", erreurs)
            (second,) = struct.unpack("<I", client.appeler(services, ISERVICE_CIVILITE, 0, ks.chaine("Monsieur")))
            verifier(second == premier + 1, f"civilités {premier} puis {second}", erreurs)
            # The base as served now: the copies of the users base's users that its reading made
            # (saved with it) and the two civilities (journalled).
            _, _, flux = client.telecharger_base_publiee()
            _, avant_arret = ks.ClientKs.lire_flux_base(flux)
            verifier(all(contient(avant_arret, nom) for nom in COPIES_UTILISATEURS),
                     "copies des utilisateurs absentes de la base servie", erreurs)

            serveur.send_signal(signal.SIGTERM)
            client.socket.settimeout(max(1.0, fin - time.monotonic()))
            try:
                client.attendre(lambda o, p: o == ks.CM_DECONNEXION)
            except (ks.ErreurProtocole, OSError) as e:
                erreurs.append(f"pas d'annonce de l'arrêt ({e})")
            verifier(client.deconnexions == [MDA_ARRET_FONCTION_SERVEUR], f"annonces {client.deconnexions}", erreurs)
            code = serveur.wait(timeout=max(1.0, fin - time.monotonic()))
            verifier(code == 0, f"KsServeur a fini avec {code}", erreurs)
            client.fermer()
            client = None
            # The copies made at the reading are in the file, not only in the memory of the
            # stopped program (the file the controller made names no user).
            with open(fichier_base, "rb") as f:
                fichier_arrete = f.read()
            verifier(all(contient(fichier_arrete, nom) for nom in COPIES_UTILISATEURS),
                     "copies des utilisateurs absentes du fichier de la base", erreurs)
            # KsServeur again, on the same file: its reading (the journal replayed over the saved
            # base) gives the same rows, and the next civility takes the next number.
            port = lancer_serveur(programme, env, fin, processus)
            if port is None:
                erreurs.append("KsServeur n'a pas redémarré")
            else:
                serveur = processus[-1]
                client, services, _ = client_en_service(port, fin)
                verifier(client.loguer("", "", "admin", "Secret!", ks.DEMANDE_MODIF) == ks.AUTORISE_MODIF,
                         "login après le redémarrage", erreurs)
                _, _, flux = client.telecharger_base_publiee()
                _, apres = ks.ClientKs.lire_flux_base(flux)
                # The same rows; every write refreshes the date of the last write and the card.
                verifier(sans_ecriture(apres) == sans_ecriture(avant_arret),
                         f"base relue autre ({len(apres)} octets, {len(avant_arret)} avant)", erreurs)
                (troisieme,) = struct.unpack("<I", client.appeler(services, ISERVICE_CIVILITE, 0, ks.chaine("Docteur")))
                verifier(troisieme == second + 1, f"civilité {troisieme} après {second} au redémarrage", erreurs)
                arreter(serveur, "KsServeur relancé", fin, erreurs)
            arreter(controleur, "le contrôleur d'essai", fin, erreurs)
        except (ks.ErreurProtocole, ks.ExceptionDistante, ks.ErreurLogin, OSError, subprocess.TimeoutExpired) as e:
            erreurs.append(f"{type(e).__name__}: {e}")
        finally:
            for c in [client] + clients:
                if c:
                    c.fermer()
            for p in reversed(processus):
                if p.poll() is None:
                    p.kill()
                    p.wait()
    print(f"durée {time.monotonic() - debut:.1f} s")
    for erreur in erreurs:
        print("échec:", erreur)
    return 1 if erreurs else 0


if __name__ == "__main__":
    sys.exit(main())
