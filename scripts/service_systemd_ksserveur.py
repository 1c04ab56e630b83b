#!/usr/bin/env python3
"""KsServeur as a service of the system's service manager, beside its controller: the manager's
notification protocol spoken by the program (no code of it here), and the refusal of a plain
process while the planning's service is declared. Three processes on loopback.

    service_systemd_ksserveur.py <KsServeur> <KsControleur>

In a temporary data root, KsControleur starts as ./ks run starts it (bout_en_bout_controleur.py);
KsServeur's store is given a units folder of the test (its section SERVICESSYSTEME), which holds
the planning's unit "SERVEURKS<major><minor><CRC-32 of the planning>Service.service" (the CRC the
reflected one over the name's UTF-16 bytes, initial 0, no final inversion). Then:
- KsServeur started by hand (no -svc) refuses to serve while that unit is declared: it ends at once
  with 1 and says why, having listened on nothing;
- KsServeur started with -svc and NOTIFY_SOCKET naming a datagram socket of the test: STATUS=
  lines with the start-up state's text ("Connecté au contrôleur" among them) before READY=1,
  READY=1 once the base is in service (a client then downloads the published base), nothing
  READY=1 twice; a second -svc process of the same planning ends at once with the status of its
  stop reason, 12 (a server of the same planning already launched), and says why; on SIGTERM
  "STOPPING=1" with "EXTEND_TIMEOUT_USEC=30000000", and the end with 0;
- the planning's instance lock file planted as a folder: a -svc process ends at once with 13 (the
  control file cannot serve), says why, and gives the reason as its last STATUS=.
Bounded to 100 s; fails with what went wrong.
"""
import glob
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bout_en_bout_controleur as bec  # noqa: E402
import client_ksserveur as ks  # noqa: E402

BORNE = 100.0
VERSION = (12, 0)
REFUS = "Un service NT est déclaré pour ce Serveur. Démarrer le Service NT !"


def crc32_produit(texte):
    """The product's CRC-32: reflected 0xEDB88320, initial 0, no final inversion, over UTF-16 LE."""
    crc = 0
    for octet in texte.encode("utf-16-le"):
        crc ^= octet
        for _ in range(8):
            crc = (crc >> 1) ^ 0xEDB88320 if crc & 1 else crc >> 1
    return crc


def identifiant(planning):
    return "SERVEURKS%d%d%XService" % (VERSION[0], VERSION[1], crc32_produit(planning))


def fichier_instance(planning):
    """The lock file's name of the planning's instance: "ServeurKS <major> <planning>", percent-encoded."""
    return "Instance_" + urllib.parse.quote("ServeurKS %d %s" % (VERSION[0], planning), safe="-._~")


def declarer_unites(racine, unites):
    """KsServeur's store (written by the controller) given the test's units folder."""
    stores = glob.glob(os.path.join(racine, "**", "KsServeur.xcfg"), recursive=True)
    if not stores:
        raise OSError("pas de store de KsServeur")
    arbre = ET.parse(stores[0])
    section = ET.SubElement(arbre.getroot(), "SERVICESSYSTEME")
    ET.SubElement(section, "DOSSIERUNITES").text = unites
    mode = os.stat(stores[0]).st_mode & 0o7777
    arbre.write(stores[0], encoding="utf-8", xml_declaration=True)
    os.chmod(stores[0], mode)


class Gestionnaire:
    """The manager's end: a datagram socket; what arrives, kept in order."""

    def __init__(self, chemin):
        self.chemin = chemin
        self.prise = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
        self.prise.bind(chemin)
        self.prise.settimeout(0.2)
        self.recus = []
        self.fini = False
        self.fil = threading.Thread(target=self.lire, daemon=True)
        self.fil.start()

    def lire(self):
        while not self.fini:
            try:
                self.recus.append(self.prise.recv(4096).decode("utf-8"))
            except socket.timeout:
                continue
            except OSError:
                return

    def attendre(self, texte, fin):
        while time.monotonic() < fin:
            if texte in self.recus:
                return True
            time.sleep(0.05)
        return False

    def fermer(self):
        self.fini = True
        self.fil.join()
        self.prise.close()


def lancer(programme, env, fin, processus, *options):
    serveur = subprocess.Popen([programme, "-Serveur", bec.PLANNING, "-PortTcp", "0", "-AdresseTcp", "127.0.0.1",
                                *options], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True, env=env)
    processus.append(serveur)
    port = bec.attendre_port(serveur, "KsServeur:", fin)
    if port is not None:
        bec.vider_sortie(serveur)
    return serveur, port


def scenario(programme, controleur_programme, racine, env, fin, processus, erreurs):
    if bec.lancer_controleur(controleur_programme, racine, env, fin, processus) is None:
        erreurs.append("KsControleur n'a pas démarré")
        return
    unites = os.path.join(racine, "unites")
    os.makedirs(unites)
    declarer_unites(racine, unites)
    with open(os.path.join(unites, identifiant(bec.PLANNING) + ".service"), "w", encoding="utf-8") as f:
        f.write("[Unit]\nDescription=Quarn - Serveur KS120 %s\n" % bec.PLANNING)

    # By hand while the service is declared: refused before anything listens.
    ordinaire = subprocess.run([programme, "-Serveur", bec.PLANNING, "-PortTcp", "0", "-AdresseTcp", "127.0.0.1"],
                               stdin=subprocess.DEVNULL, capture_output=True, text=True, env=env,
                               timeout=max(1.0, fin - time.monotonic()))
    bec.verifier(ordinaire.returncode == 1, f"processus ordinaire: {ordinaire.returncode}", erreurs)
    bec.verifier(REFUS in ordinaire.stdout + ordinaire.stderr and "TCP" not in ordinaire.stdout,
                 f"processus ordinaire: {ordinaire.stdout} {ordinaire.stderr}", erreurs)

    # As the manager starts it.
    gestionnaire = Gestionnaire(os.path.join(racine, "notify"))
    try:
        env_service = dict(env, NOTIFY_SOCKET=gestionnaire.chemin)
        service, port = lancer(programme, env_service, fin, processus, "-svc")
        if port is None:
            erreurs.append("KsServeur (service) n'a pas démarré")
            return
        bec.verifier(gestionnaire.attendre("READY=1", fin), f"pas de READY=1: {gestionnaire.recus}", erreurs)
        client, _, _ = bec.client_en_service(port, fin)
        client.fermer()
        avant = gestionnaire.recus[:gestionnaire.recus.index("READY=1")] if "READY=1" in gestionnaire.recus else []
        bec.verifier(avant and all(r.startswith("STATUS=") for r in avant), f"avant READY=1: {avant}", erreurs)
        bec.verifier("STATUS=Connecté au contrôleur" in avant, f"états: {avant}", erreurs)

        # A second service of the same planning: its stop reason's status, and why.
        second = subprocess.run([programme, "-Serveur", bec.PLANNING, "-PortTcp", "0", "-AdresseTcp", "127.0.0.1",
                                 "-svc"], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                env=dict(env, NOTIFY_SOCKET=os.path.join(racine, "absent")),
                                timeout=max(1.0, fin - time.monotonic()))
        bec.verifier(second.returncode == 12, f"second service: {second.returncode}", erreurs)
        bec.verifier("même planning est déjà lancé" in second.stderr, f"second service: {second.stderr}", erreurs)

        service.send_signal(signal.SIGTERM)
        code = service.wait(timeout=max(1.0, fin - time.monotonic()))
        bec.verifier(code == 0, f"KsServeur (service) a fini avec {code}", erreurs)
        time.sleep(0.3)
        bec.verifier("STOPPING=1\nEXTEND_TIMEOUT_USEC=30000000" in gestionnaire.recus,
                     f"pas d'arrêt annoncé: {gestionnaire.recus}", erreurs)
        bec.verifier(gestionnaire.recus.count("READY=1") == 1, f"READY=1 répété: {gestionnaire.recus}", erreurs)
        print("reçu par le gestionnaire:", gestionnaire.recus)
    finally:
        gestionnaire.fermer()

    # The planning's instance lock file planted as a folder: nothing would keep a second server off
    # the base, so the service does not start; its stop reason's status, 13, and why.
    fichiers = glob.glob(os.path.join(racine, "**", "Instances", fichier_instance(bec.PLANNING)), recursive=True)
    bec.verifier(len(fichiers) == 1, f"fichier de contrôle: {fichiers}", erreurs)
    if len(fichiers) != 1:
        return
    os.remove(fichiers[0])
    os.mkdir(fichiers[0])
    gestionnaire = Gestionnaire(os.path.join(racine, "notify-controle"))
    try:
        controle = subprocess.run([programme, "-Serveur", bec.PLANNING, "-PortTcp", "0", "-AdresseTcp", "127.0.0.1",
                                   "-svc"], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                  env=dict(env, NOTIFY_SOCKET=gestionnaire.chemin),
                                  timeout=max(1.0, fin - time.monotonic()))
        bec.verifier(controle.returncode == 13, f"fichier de contrôle: {controle.returncode}", erreurs)
        bec.verifier("fichier de contrôle incorrect" in controle.stderr and "TCP" not in controle.stdout,
                     f"fichier de contrôle: {controle.stdout} {controle.stderr}", erreurs)
        time.sleep(0.3)
        bec.verifier("STATUS=Arrêt du service : fichier de contrôle incorrect" in gestionnaire.recus
                     and "READY=1" not in gestionnaire.recus, f"fichier de contrôle: {gestionnaire.recus}", erreurs)
        print("fichier de contrôle planté:", controle.returncode, controle.stderr.strip().splitlines()[-1:])
    finally:
        gestionnaire.fermer()


def main():
    programme, controleur_programme = sys.argv[1], sys.argv[2]
    debut = time.monotonic()
    fin = debut + BORNE
    erreurs = []
    with tempfile.TemporaryDirectory() as racine:
        processus = []
        try:
            scenario(programme, controleur_programme, racine, bec.environnement(racine), fin, processus, erreurs)
        except (ks.ErreurProtocole, ks.ExceptionDistante, OSError, subprocess.TimeoutExpired, ValueError) as e:
            erreurs.append(f"{type(e).__name__}: {e}")
        finally:
            bec.tuer_restants(processus)
    return bec.bilan(erreurs, debut)


if __name__ == "__main__":
    sys.exit(main())
