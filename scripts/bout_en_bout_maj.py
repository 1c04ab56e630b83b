#!/usr/bin/env python3
"""KsServeur's update mode end to end: KsControleur, KsServeur serving its planning as ./ks run
starts them, then KsServeur "-maj"/"-testmaj", and the scripted update service (ServiceMajEssai),
on loopback.

    bout_en_bout_maj.py <KsServeur> <KsControleur> <ServiceMajEssai>

The update service's pipe lies in the machine's folder, /run/quarnsolvane/pipe, which only root
writes: the test runs in a mount namespace of its own (unshare; a user namespace too when not
root) with a private /run, and is skipped (77) where none can be made. In a temporary data root:
- KsControleur starts with its demonstration planning, KsServeur serves it and logs in by itself:
  its login remembers the controller for the update mode, in the store "config.xcfg" of the
  versioned application folder, under this executable's path (lower-cased): its address and
  port; SIGTERM ends KsServeur with 0;
- "KsServeur -maj -traces" without the update service: it ends with 1 and "Connexion impossible
  au service de mise à jour" on its error output and in its trace, never trying the controller;
- the update service serving (its latest version the controller's): "KsServeur -testmaj
  -traces" ends with 0; its trace "Journaux/TracesMaj/MisesAJour.traces" holds, in order, the
  attempt on the remembered address and port, the connection, the compatibility test's "Mise à
  jour inutile" and the controller's version; nothing is downloaded nor installed;
- SIGTERM ends the controller with 0.
Bounded to 100 s; fails with what went wrong.
"""
import os
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bout_en_bout_controleur as bec  # noqa: E402

BORNE = 100.0
VERSION_PRODUIT = "12.0.2.7"
DOSSIER_TUBES_MACHINE = "/run/quarnsolvane/pipe"
DANS_ESPACE = "KS_BOUT_EN_BOUT_MAJ_ESPACE"
SECTION = "PARAMETRESCONNEXIONCLIENTPOURMAJ"


def espace_de_noms():
    """The unshare command that gives a mount namespace of its own; None where none can be made."""
    options = ["-m"] if os.geteuid() == 0 else ["-r", "-m"]
    try:
        essai = subprocess.run(["unshare", *options, "true"], capture_output=True, timeout=10)
    except (OSError, subprocess.TimeoutExpired):
        return None
    return ["unshare", *options] if essai.returncode == 0 else None


def fichiers(racine, nom):
    for dossier, _, noms in os.walk(racine):
        if nom in noms:
            yield os.path.join(dossier, nom)


def serveur_memorise(racine, executable):
    """(flag, address, port) of the element of `executable` in the stores of the data root."""
    for chemin in fichiers(racine, "config.xcfg"):
        try:
            arbre = ET.parse(chemin)
        except ET.ParseError:
            continue
        for section in arbre.iter(SECTION):
            for element in section.iter("EXECUTABLE"):
                if element.get("Localisation") == executable:
                    return (element.findtext("INFOSMEMORISEES"), element.findtext("ADRESSESERVEUR"),
                            element.findtext("PORTTCPSERVEUR"))
    return None


def attendre_memorisation(racine, executable, fin):
    while time.monotonic() < fin:
        memorise = serveur_memorise(racine, executable)
        if memorise:
            return memorise
        time.sleep(0.2)
    return None


def traces(racine):
    lignes = []
    for chemin in fichiers(racine, "MisesAJour.traces"):
        with open(chemin, encoding="utf-8", errors="replace") as f:
            lignes += f.read().splitlines()
    return lignes


def dans_l_ordre(lignes, textes):
    """The first of `textes` that is missing from `lignes` in that order; None when all are there."""
    suivant = 0
    for texte in textes:
        while suivant < len(lignes) and texte not in lignes[suivant]:
            suivant += 1
        if suivant == len(lignes):
            return texte
        suivant += 1
    return None


def effacer_traces(racine):
    for chemin in fichiers(racine, "MisesAJour.traces"):
        os.remove(chemin)


def scenario(programme, controleur_programme, service_programme, racine, env, fin, processus, erreurs):
    executable = os.path.realpath(programme).lower()
    port_controleur = bec.lancer_controleur(controleur_programme, racine, env, fin, processus)
    if port_controleur is None:
        erreurs.append("KsControleur n'a pas démarré")
        return
    controleur = processus[-1]
    if bec.lancer_serveur(programme, env, fin, processus) is None:
        erreurs.append("KsServeur n'a pas démarré")
        return
    memorise = attendre_memorisation(racine, executable, fin)
    bec.verifier(memorise == ("true", "127.0.0.1", str(port_controleur)),
                 f"serveur mémorisé {memorise} (contrôleur sur {port_controleur})", erreurs)
    bec.arreter(processus[-1], "KsServeur", fin, erreurs)
    if not memorise:
        return

    # No update service: the mode ends at once.
    sans_service = subprocess.run([programme, "-maj", "-traces"], env=env, capture_output=True, text=True,
                                  stdin=subprocess.DEVNULL, timeout=max(1.0, fin - time.monotonic()))
    bec.verifier(sans_service.returncode == 1, f"sans service: statut {sans_service.returncode}", erreurs)
    bec.verifier("Connexion impossible au service de mise à jour" in sans_service.stderr,
                 f"sans service: {sans_service.stderr.strip()!r}", erreurs)
    lignes = traces(racine)
    manque = dans_l_ordre(lignes, ["Lancement de la mise à jour de ",
                                   "Connexion impossible au service de mise à jour"])
    bec.verifier(manque is None, f"sans service, trace sans {manque!r}: {lignes}", erreurs)
    bec.verifier(not any("Tentative de connexion" in ligne for ligne in lignes),
                 "sans service, le serveur a été essayé", erreurs)
    effacer_traces(racine)

    # The update service serving, its latest version the controller's own.
    service = subprocess.Popen([service_programme, VERSION_PRODUIT], stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, text=True, env=env)
    processus.append(service)
    if service.stdout.readline().strip() != "ServiceMajEssai: prêt":
        erreurs.append("le service de mise à jour n'a pas démarré")
        return
    maj = subprocess.run([programme, "-testmaj", "-traces"], env=env, capture_output=True, text=True,
                         stdin=subprocess.DEVNULL, timeout=max(1.0, fin - time.monotonic()))
    bec.verifier(maj.returncode == 0, f"mise à jour: statut {maj.returncode} ({maj.stderr.strip()!r})", erreurs)
    lignes = traces(racine)
    manque = dans_l_ordre(lignes, [f"Tentative de connexion au Serveur : 127.0.0.1:{port_controleur}",
                                   "Connexion au Serveur réussie !",
                                   "Résultat du test de compatibilité : Mise à jour inutile",
                                   f"Réception info host serveur (Version = {VERSION_PRODUIT}"])
    bec.verifier(manque is None, f"mise à jour, trace sans {manque!r}: {lignes}", erreurs)
    bec.verifier(not any("Lancement de la mise à jour." in ligne for ligne in lignes),
                 f"mise à jour lancée: {lignes}", erreurs)
    sortie, _ = service.communicate(timeout=max(1.0, fin - time.monotonic()))
    appels = [ligne for ligne in sortie.splitlines() if ligne.startswith("ServiceMajEssai: ")]
    bec.verifier(not any("InstallerVersion" in a or "TelechargerVersion" in a for a in appels),
                 f"le service a installé: {appels}", erreurs)
    bec.verifier(service.returncode == 0, f"service de mise à jour: statut {service.returncode}", erreurs)
    bec.arreter(controleur, "KsControleur", fin, erreurs)


def dans_espace(programme, controleur_programme, service_programme):
    """The scenario, inside the namespace: /run private, the machine's pipe folder made."""
    subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=0755", "tmpfs", "/run"], check=True)
    os.makedirs(DOSSIER_TUBES_MACHINE, mode=0o755)
    debut = time.monotonic()
    fin = debut + BORNE
    erreurs = []
    with tempfile.TemporaryDirectory() as racine:
        processus = []
        try:
            env = bec.environnement(racine)
            env.pop(DANS_ESPACE, None)
            scenario(programme, controleur_programme, service_programme, racine, env, fin, processus, erreurs)
        except (OSError, subprocess.TimeoutExpired) as e:
            erreurs.append(f"{type(e).__name__}: {e}")
        finally:
            bec.tuer_restants(processus)
    return bec.bilan(erreurs, debut)


def main():
    programme, controleur_programme, service_programme = sys.argv[1:4]
    if os.environ.get(DANS_ESPACE) == "1":
        return dans_espace(programme, controleur_programme, service_programme)
    commande = espace_de_noms()
    if commande is None:
        print("pas d'espace de noms de montage ici (unshare refusé): test sauté")
        return 77
    env = dict(os.environ)
    env[DANS_ESPACE] = "1"
    return subprocess.run([*commande, sys.executable, os.path.abspath(__file__), *sys.argv[1:4]], env=env).returncode


if __name__ == "__main__":
    sys.exit(main())
