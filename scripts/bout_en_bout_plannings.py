#!/usr/bin/env python3
"""KsControleur and two KsServeur serving two plannings, administered by `KsControleur --admin`:
four kinds of processes on loopback, the clients those of the wire (client_ksserveur.py).

    bout_en_bout_plannings.py <KsServeur> <KsControleur>

In a temporary data root (the data folders of the programs under it):
- KsControleur starts with its demonstration planning (A) and KsServeur A serves it, as
  bout_en_bout_controleur.py starts them;
- `creer-planning` makes planning B: its row (GUID drawn, names, a base file, its ports), the
  account administering it and, the controller's data being under the same root, KsServeur's
  store of B (owner-only); KsServeur B started with "-Serveur <GUID>" logs in by itself with it
  and puts B into service;
- a user made, given a password and the consultation profile on both plannings: it logs in
  through each KsServeur, granted consultation; its password changed: the old one refused, the new
  one admitted on both; deleted: "Login inconnu" on both;
- a profile's rights set per kind of client (`droits-profil`), read back per kind; an unknown
  right is a usage error;
- the controller stopped and started again: every list the same, and KsServeur B logs in again.
Bounded to 110 s; fails with what went wrong.
"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bout_en_bout_controleur as bec  # noqa: E402
import client_ksserveur as ks  # noqa: E402

BORNE = 110.0
NUMERO_PLANNING_A = bec.NUMERO_PLANNING
CONSULTATION = bec.NUMERO_GROUPE_CONSULTATION


def lancer_serveur(programme, planning, env, fin, processus):
    """KsServeur serving `planning` (the GUID of its row): its port, None when it does not start."""
    serveur = subprocess.Popen([programme, "-Serveur", planning, "-PortTcp", "0", "-AdresseTcp", "127.0.0.1"],
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True, env=env)
    processus.append(serveur)
    port = bec.attendre_port(serveur, "KsServeur:", fin)
    if port is not None:
        bec.vider_sortie(serveur)
    return port


# Each client from an address of its own: the refusals count on no other client's address (the
# administration client's among them).
SOURCES = iter(f"127.0.4.{n}" for n in range(1, 250))


def statut_login(port, login, mot_de_passe, clients, demande=ks.DEMANDE_CONSULT):
    """The status a login through the KsServeur of `port` is granted, or the refusal's result (negative)."""
    client = ks.ClientKs("127.0.0.1", port, source=next(SOURCES))
    clients.append(client)
    try:
        return client.loguer("", "", login, mot_de_passe, demande)
    except ks.ErreurLogin as e:
        return -e.resultat
    finally:
        client.fermer()
        clients.remove(client)


def attendre_statut(port, login, mot_de_passe, attendu, fin, clients, demande=ks.DEMANDE_CONSULT):
    """Tries the login until it gives `attendu` (a change takes its time to reach the copies): the last."""
    while True:
        try:
            statut = statut_login(port, login, mot_de_passe, clients, demande)
        except ks.ErreurProtocole as e:
            # Turned away while KsServeur is not linked to its controller.
            statut = str(e)
        if statut == attendu or time.monotonic() > fin:
            return statut
        time.sleep(0.2)


def scenario(programme, controleur_programme, racine, env, fin, processus, clients, erreurs):
    verifier = bec.verifier
    port_controleur = bec.lancer_controleur(controleur_programme, racine, env, fin, processus)
    if port_controleur is None:
        erreurs.append("KsControleur n'a pas démarré")
        return
    controleur = processus[-1]

    def admin(*commande, nouveau=None):
        return bec.commande_admin(controleur_programme, port_controleur, racine, env, fin, *commande, nouveau=nouveau)

    # Planning B's base file: a copy of A's, made by the controller's start (not yet served).
    r = admin("plannings")
    lignes = [l.split("\t") for l in r.stdout.splitlines()]
    fichiers_a = [l[4] for l in lignes if len(l) > 4 and l[1] == bec.PLANNING]
    if r.returncode != 0 or not fichiers_a:
        erreurs.append(f"plannings: {r.returncode} {r.stdout} {r.stderr}")
        return
    fichier_b = os.path.join(racine, "second.kal")
    shutil.copyfile(fichiers_a[0], fichier_b)
    r = admin("creer-planning", "Second", "Lycée du port", fichier_b, "49610", "49611")
    champs = r.stdout.rstrip("\n").split("\t")
    if r.returncode != 0 or len(champs) != 4 or not champs[0].isdigit():
        erreurs.append(f"creer-planning: {r.returncode} {r.stdout} {r.stderr}")
        return
    numero_b, guid_b, compte_b, store_b = int(champs[0]), champs[1], champs[2], champs[3]
    verifier(compte_b == "ksserveur-Second", f"compte du planning: {compte_b}", erreurs)
    verifier(os.path.isfile(store_b) and stat.S_IMODE(os.stat(store_b).st_mode) == 0o600,
             f"réglages de KsServeur B: {store_b}", erreurs)
    r = admin("plannings")
    verifier(any(l.split("\t")[0] == str(numero_b) and l.split("\t")[1:] ==
                 [guid_b, "Second", "Lycée du port", fichier_b, "49610", "49611"] for l in r.stdout.splitlines()),
             f"planning B listé: {r.stdout}", erreurs)
    r = admin("affectations")
    verifier(any(l.split("\t")[1] == str(numero_b) and l.split("\t")[3] == "1" for l in r.stdout.splitlines()),
             f"compte de B sans le profil d'administration: {r.stdout}", erreurs)

    port_a = bec.lancer_serveur(programme, env, fin, processus)
    port_b = lancer_serveur(programme, guid_b, env, fin, processus)
    if port_a is None or port_b is None:
        erreurs.append(f"KsServeur A {port_a}, B {port_b}")
        return
    serveur_a, serveur_b = processus[-2], processus[-1]
    for port in (port_a, port_b):
        client, _, _ = bec.client_en_service(port, fin)
        client.fermer()

    # A user of both plannings.
    r = admin("creer-utilisateur", "eleve", "Élève", "Emma")
    verifier(r.returncode == 0 and r.stdout.strip().isdigit(), f"creer-utilisateur: {r.returncode} {r.stderr}", erreurs)
    if r.returncode != 0:
        return
    numero = int(r.stdout)
    for commande in (("mot-de-passe", numero), ("affecter", NUMERO_PLANNING_A, numero, CONSULTATION),
                     ("affecter", numero_b, numero, CONSULTATION)):
        r = admin(*commande, nouveau="Premier-secret")
        verifier(r.returncode == 0, f"{commande}: {r.returncode} {r.stderr}", erreurs)
    for nom, port in (("A", port_a), ("B", port_b)):
        statut = attendre_statut(port, "eleve", "Premier-secret", ks.AUTORISE_CONSULT, fin, clients)
        verifier(statut == ks.AUTORISE_CONSULT, f"login de l'élève sur {nom}: {statut}", erreurs)

    # Its password changed: the old one refused, the new one admitted, on both.
    r = admin("mot-de-passe", numero, nouveau="Second-secret")
    verifier(r.returncode == 0, f"mot-de-passe: {r.stderr}", erreurs)
    for nom, port in (("A", port_a), ("B", port_b)):
        statut = attendre_statut(port, "eleve", "Premier-secret", -ks.MOT_DE_PASSE_INCORRECT, fin, clients)
        verifier(statut == -ks.MOT_DE_PASSE_INCORRECT, f"ancien mot de passe sur {nom}: {statut}", erreurs)
        statut = attendre_statut(port, "eleve", "Second-secret", ks.AUTORISE_CONSULT, fin, clients)
        verifier(statut == ks.AUTORISE_CONSULT, f"nouveau mot de passe sur {nom}: {statut}", erreurs)

    # A profile's rights, per kind of client.
    r = admin("creer-profil", "Surveillance", "consult")
    verifier(r.returncode == 0 and r.stdout.strip().isdigit(), f"creer-profil: {r.returncode} {r.stderr}", erreurs)
    if r.returncode == 0:
        profil = r.stdout.strip()
        for commande in (("droits-profil", profil, "tous", "fixer", "AccesPlanning,EnvoiMails"),
                         ("droits-profil", profil, "1", "ajouter", "Impressions,GenerationPDF"),
                         ("droits-profil", profil, "tous", "retirer", "EnvoiMails")):
            r = admin(*commande)
            verifier(r.returncode == 0, f"{commande}: {r.returncode} {r.stderr}", erreurs)
        r = admin("droits-profil", profil)
        droits = {l.split("\t")[0]: set(l.split("\t")[2].split(",")) for l in r.stdout.splitlines()}
        verifier(droits == {"0": {"AccesPlanning"}, "1": {"AccesPlanning", "Impressions", "GenerationPDF"}},
                 f"droits par genre de client: {r.stdout} {r.stderr}", erreurs)
        r = admin("droits-profil", profil, "0", "ajouter", "VoirTout")
        verifier(r.returncode == 2 and "Droit inconnu : VoirTout" in r.stderr, f"droit inconnu: {r.returncode} {r.stderr}",
                 erreurs)

    # Deleted: its login unknown on both.
    r = admin("supprimer-utilisateur", numero)
    verifier(r.returncode == 0, f"supprimer-utilisateur: {r.returncode} {r.stderr}", erreurs)
    for nom, port in (("A", port_a), ("B", port_b)):
        statut = attendre_statut(port, "eleve", "Second-secret", -bec.LOGIN_INCONNU, fin, clients)
        verifier(statut == -bec.LOGIN_INCONNU, f"utilisateur supprimé sur {nom}: {statut}", erreurs)

    # The controller stopped and started again: every change kept; B logs in again.
    listes = {quoi: admin(quoi).stdout for quoi in ("utilisateurs", "profils", "plannings", "affectations")}
    bec.arreter(controleur, "KsControleur", fin, erreurs)
    if bec.lancer_controleur(controleur_programme, racine, env, fin, processus, port_controleur) is None:
        erreurs.append("KsControleur n'a pas redémarré")
        return
    controleur = processus[-1]
    for quoi, avant in listes.items():
        apres = admin(quoi).stdout
        verifier(apres == avant, f"{quoi} après le redémarrage du contrôleur:\n{apres}\nau lieu de\n{avant}", erreurs)
    statut = attendre_statut(port_b, "SPR", bec.MOT_DE_PASSE_SPR, ks.AUTORISE_MODIF, fin, clients, ks.DEMANDE_MODIF)
    verifier(statut == ks.AUTORISE_MODIF, f"login sur B après le redémarrage du contrôleur: {statut}", erreurs)

    bec.arreter(serveur_b, "KsServeur B", fin, erreurs)
    bec.arreter(serveur_a, "KsServeur A", fin, erreurs)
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
        except (ks.ErreurProtocole, ks.ExceptionDistante, ks.ErreurLogin, OSError, subprocess.TimeoutExpired) as e:
            import traceback
            traceback.print_exc()
            erreurs.append(f"{type(e).__name__}: {e}")
        finally:
            for c in clients:
                c.fermer()
            bec.tuer_restants(processus)
    return bec.bilan(erreurs, debut)


if __name__ == "__main__":
    sys.exit(main())
