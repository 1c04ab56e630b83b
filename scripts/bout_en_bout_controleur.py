#!/usr/bin/env python3
"""KsControleur, KsServeur serving its planning, and clients of the wire (client_ksserveur.py, no
code of the program): three processes on loopback, started as ./ks run starts them, end to end.

    bout_en_bout_controleur.py <KsServeur> <KsControleur>

In a temporary data root (the data folders of both programs under it):
- KsControleur starts ("-Demonstration <planning>", its supervisor's first password from a file
  only its owner may read): it makes its users base, the planning's row, a small base file, an
  account administering that planning and KsServeur's store pointed at it; it prints its port;
- KsServeur starts as ./ks run starts it ("-Serveur <planning>", no -svc, on a free port): it
  joins the controller from its stored settings, fetches its row, logs in by itself with the
  stored login, opens the base its row names and puts it into service;
- a client connects (turned away while KsServeur is not linked to its controller: it tries
  again) and asks the published base: the network identifiers of its services and
  notifications come back;
- a second client logs in as SPR with a wrong password (result 2) and with an unknown login
  (result 1): refused, its connection goes on in clear; the first logs in as SPR through
  KsServeur (relayed to the controller): the status asked is granted and from then on every frame
  is enciphered both ways, the published base and the server-level proxies answered over it;
- the published base's stream is downloaded whole, in pieces, the file of the planning's row
  (its digest the file's); client_ksserveur.py --login SPR prints the same size and digest;
- the server-files service: SPR's check of the base file finds nothing wanting, its deletion of a
  bare name is refused ("Action refusée par le serveur");
- logged in to the controller itself as SPR, the test adds a consultation user (the users-base
  services: the user, its password, its "Consultation" profile on the planning): the changes
  reach KsServeur's copy; that user logs in through KsServeur asking to modify, is granted
  consultation only, and downloads the published base; a third client logs in without
  downloading it; the consultation user's deletion of the base file is refused with "Droits
  insuffisants", the file kept;
- SPR creates a civility: journalled into the base file, the second client receives its
  notification, the third none; the consultation user's same call is refused with "Droits
  insuffisants", nothing created (SPR's next civility takes the next number);
- before the stop, the published base holds the copies of the users that its reading made;
- SIGTERM: the client is told that the server stops, KsServeur ends with 0, the base file then
  holds those copies; KsServeur started again on the same file: in service again, the published
  base the same bytes as before the stop, the next civility taking the next number;
- the controller killed (SIGKILL) while KsServeur serves a logged client, then started again:
  KsServeur logs in again and asks its logged client to log in again (TSignalerReconnexion),
  which does, and downloads the base;
- SIGTERM ends KsServeur, then the controller, each with 0; both started again: SPR logs in with
  the same password, the published base the same bytes.
Bounded to 100 s; fails with what went wrong.

    bout_en_bout_controleur.py --banc <KsServeur> <KsControleur>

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

PLANNING = "Lycée d'essai"
MOT_DE_PASSE_SPR = "Premier-mot-de-passe 2026"
ISERVICE_CIVILITE = uuid.UUID("2ED23631-3E7F-4261-ACFE-FDB56C96266A")
MDA_ARRET_FONCTION_SERVEUR = 4
LOGIN_INCONNU = 1
# The server-files check of a file named whole, and that it is there (bits 0 and 2).
EXISTE_FICHIER_COMPLET = 0b101
BORNE = 100.0
# In a new users base: the rows made first (the data server "MonoServeur", then the planning's
# row of the demonstration; the profiles "Administration", "Modification", "Consultation").
NUMERO_PLANNING = 2
NUMERO_GROUPE_CONSULTATION = 3
# The names the planning's copies of the users carry.
COPIES_UTILISATEURS = ("Superviseur", "Consultation")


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
    last write (the real just before the identity card, with the canary and the card's length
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


def login_refuse(client, login, mot_de_passe, attendu, texte, erreurs):
    try:
        client.loguer("", "", login, mot_de_passe)
        erreurs.append(f"{texte}: admis")
    except ks.ErreurLogin as e:
        verifier(e.resultat == attendu, f"{texte}: {e}", erreurs)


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


def tuer_restants(processus):
    """Kills, last started first, the programs of a scenario still running."""
    for p in reversed(processus):
        if p.poll() is None:
            p.kill()
            p.wait()


def bilan(erreurs, debut=None):
    """Prints the run's length (when timed) and its failures; the script's exit status."""
    if debut is not None:
        print(f"durée {time.monotonic() - debut:.1f} s")
    for erreur in erreurs:
        print("échec:", erreur)
    return 1 if erreurs else 0


def fichier_mot_de_passe(racine):
    chemin = os.path.join(racine, "mot-de-passe-spr")
    descripteur = os.open(chemin, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(descripteur, "w", encoding="utf-8") as f:
        f.write(MOT_DE_PASSE_SPR + "\n")
    return chemin


def lancer_controleur(controleur_programme, racine, env, fin, processus, port=0):
    """KsControleur as ./ks run starts it (on `port`, a free one for 0: the port KsServeur's store
    is given), appended to `processus`: its port, None when it does not start."""
    controleur = subprocess.Popen([controleur_programme, "-PortTcp", str(port), "-AdresseTcp", "127.0.0.1",
                                   "-Demonstration", PLANNING, "--mot-de-passe-initial",
                                   fichier_mot_de_passe(racine)],
                                  stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True, env=env)
    processus.append(controleur)
    port = attendre_port(controleur, "KsControleur:", fin)
    if port is not None:
        vider_sortie(controleur)
    return port


def lancer_serveur(programme, env, fin, processus):
    """KsServeur serving the planning as ./ks run starts it, appended to `processus`: its port, None
    when it does not start."""
    serveur = subprocess.Popen([programme, "-Serveur", PLANNING, "-PortTcp", "0", "-AdresseTcp", "127.0.0.1"],
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True, env=env)
    processus.append(serveur)
    port = attendre_port(serveur, "KsServeur:", fin)
    if port is not None:
        vider_sortie(serveur)
    return port


def demarrer(programme, controleur_programme, racine, env, fin, processus, port_controleur=0):
    """The controller, then KsServeur: (controller's port, KsServeur's port); None when either does
    not start."""
    port_controleur = lancer_controleur(controleur_programme, racine, env, fin, processus, port_controleur)
    if port_controleur is None:
        print("KsControleur n'a pas démarré")
        return None
    port = lancer_serveur(programme, env, fin, processus)
    if port is None:
        print("KsServeur n'a pas démarré")
        return None
    return port_controleur, port


def arreter(processus, nom, fin, erreurs):
    processus.send_signal(signal.SIGTERM)
    code = processus.wait(timeout=max(1.0, fin - time.monotonic()))
    verifier(code == 0, f"{nom} a fini avec {code}", erreurs)


def base_servie(client):
    _, _, flux = client.telecharger_base_publiee()
    return ks.ClientKs.lire_flux_base(flux)[1]


def loguer_spr(client, erreurs, texte):
    statut = client.loguer("", "", "SPR", MOT_DE_PASSE_SPR, ks.DEMANDE_MODIF)
    verifier(statut == ks.AUTORISE_MODIF and client.session is not None, f"{texte}: statut {statut}", erreurs)


def ajouter_consultation(port_controleur):
    """The consultation user, added through the users-base services of the controller."""
    administrateur = ks.ClientKs("127.0.0.1", port_controleur)
    try:
        administrateur.loguer("", "", "SPR", MOT_DE_PASSE_SPR, ks.DEMANDE_MODIF)
        numero = administrateur.creer_utilisateur("consult", "Consultation", "Claire")
        administrateur.modifier_mot_de_passe(numero, "Lecture-seule")
        administrateur.affecter(NUMERO_PLANNING, numero, NUMERO_GROUPE_CONSULTATION)
    finally:
        administrateur.fermer()


def fichier_secret(racine, nom, texte):
    """A password's file as a user keeps one: its own, readable by it alone."""
    chemin = os.path.join(racine, nom)
    descripteur = os.open(chemin, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(descripteur, "w", encoding="utf-8") as f:
        f.write(texte + "\n")
    return chemin


def commande_admin(controleur_programme, port_controleur, racine, env, fin, *commande, nouveau=None):
    """KsControleur --admin <commande> as SPR, its password from its file: the finished process."""
    arguments = [controleur_programme, "--admin", "-PortTcp", str(port_controleur), "-AdresseTcp", "127.0.0.1",
                 "--mot-de-passe-fichier", fichier_mot_de_passe(racine)]
    if nouveau is not None:
        arguments += ["--nouveau-mot-de-passe-fichier", fichier_secret(racine, "nouveau", nouveau)]
    return subprocess.run(arguments + [str(c) for c in commande], stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, env=env, timeout=max(1.0, fin - time.monotonic()))


def administration(controleur_programme, port_controleur, port, racine, env, fin, clients, erreurs):
    """KsControleur --admin against the running controller: each change reaches KsServeur's copy
    (a login there tells it), a refusal is said with status 1, a command it does not read with 2."""
    def admin(*commande, nouveau=None):
        return commande_admin(controleur_programme, port_controleur, racine, env, fin, *commande, nouveau=nouveau)

    sources = iter(f"127.0.3.{n}" for n in range(1, 250))

    def loguer(login, mot_de_passe):
        # Each from an address of its own: the refusals count on no other client's address.
        client = ks.ClientKs("127.0.0.1", port, source=next(sources))
        clients.append(client)
        return client

    r = admin("creer-utilisateur", "gestion", "Gestion", "Gaston")
    verifier(r.returncode == 0 and r.stdout.strip().isdigit(), f"creer-utilisateur: {r.returncode} {r.stderr}", erreurs)
    if r.returncode != 0:
        return
    numero = int(r.stdout)
    for commande, attendu in ((("mot-de-passe", numero), 0), (("affecter", NUMERO_PLANNING, numero,
                                                                 NUMERO_GROUPE_CONSULTATION), 0)):
        r = admin(*commande, nouveau="Premier-secret")
        verifier(r.returncode == attendu, f"{commande}: {r.returncode} {r.stderr}", erreurs)
    r = admin("utilisateurs")
    verifier(r.returncode == 0 and any(l.split("\t")[:2] == [str(numero), "gestion"] for l in r.stdout.splitlines()),
             f"utilisateurs: {r.returncode} {r.stdout} {r.stderr}", erreurs)
    r = admin("affectations")
    verifier(r.returncode == 0 and f"{NUMERO_PLANNING}\t{numero}\t{NUMERO_GROUPE_CONSULTATION}" in r.stdout,
             f"affectations: {r.stdout} {r.stderr}", erreurs)
    statut = loguer("gestion", "Premier-secret").loguer("", "", "gestion", "Premier-secret", ks.DEMANDE_CONSULT)
    verifier(statut == ks.AUTORISE_CONSULT, f"login du nouvel utilisateur: {statut}", erreurs)
    # Its password changed: the old one refused, the new one admitted.
    r = admin("mot-de-passe", numero, nouveau="Second-secret")
    verifier(r.returncode == 0, f"mot-de-passe: {r.stderr}", erreurs)
    login_refuse(loguer("gestion", ""), "gestion", "Premier-secret", ks.MOT_DE_PASSE_INCORRECT, "ancien mot de passe",
                 erreurs)
    statut = loguer("gestion", "Second-secret").loguer("", "", "gestion", "Second-secret", ks.DEMANDE_CONSULT)
    verifier(statut == ks.AUTORISE_CONSULT, f"login avec le nouveau mot de passe: {statut}", erreurs)
    # Refusals: a login taken (blind to case), a password too short, with their texts; usage.
    r = admin("creer-utilisateur", "GESTION", "Autre")
    verifier(r.returncode == 1 and r.stderr.strip(), f"login pris: {r.returncode} {r.stderr}", erreurs)
    r = admin("mot-de-passe", numero, nouveau="court")
    verifier(r.returncode == 1 and "8 à 54" in r.stderr, f"mot de passe court: {r.returncode} {r.stderr}", erreurs)
    r = admin("commande-inconnue")
    verifier(r.returncode == 2 and "usage" in r.stderr, f"commande inconnue: {r.returncode}", erreurs)
    r = admin("supprimer-utilisateur", "abc")
    verifier(r.returncode == 2, f"numéro illisible: {r.returncode}", erreurs)
    # A profile made, its level changed, deleted.
    r = admin("creer-profil", "Vie scolaire", "modif")
    verifier(r.returncode == 0 and r.stdout.strip().isdigit(), f"creer-profil: {r.returncode} {r.stderr}", erreurs)
    if r.returncode == 0:
        profil = int(r.stdout)
        for commande in (("niveau-profil", profil, "consult"), ("connexion-profil", profil, 1, "non"),
                         ("supprimer-profil", profil)):
            r = admin(*commande)
            verifier(r.returncode == 0, f"{commande}: {r.returncode} {r.stderr}", erreurs)
    # A planning's row: listed with its names, its base file and its port; its account made.
    r = admin("creer-planning", "Second planning", "Lycée du port", "/srv/second.kal", "49600")
    champs = r.stdout.rstrip("\n").split("\t")
    verifier(r.returncode == 0 and champs[0].isdigit() and champs[2] == "ksserveur-Second_planning",
             f"creer-planning: {r.returncode} {r.stdout} {r.stderr}", erreurs)
    if r.returncode == 0:
        planning = champs[0]
        r = admin("plannings")
        lignes = [l.split("\t") for l in r.stdout.splitlines()]
        verifier(any(l[0] == planning and l[2:6] == ["Second planning", "Lycée du port", "/srv/second.kal", "49600"]
                     for l in lignes), f"plannings: {r.stdout}", erreurs)
        # Its published name taken: refused, and no row left behind.
        r = admin("creer-planning", "Troisième planning", "Lycée du port", "/srv/troisieme.kal")
        verifier(r.returncode == 1 and "Troisième planning" not in admin("plannings").stdout,
                 f"nom publié pris: {r.returncode} {r.stderr}", erreurs)
    # The user deleted: its login is unknown.
    r = admin("supprimer-utilisateur", numero)
    verifier(r.returncode == 0, f"supprimer-utilisateur: {r.returncode} {r.stderr}", erreurs)
    login_refuse(loguer("gestion", ""), "gestion", "Second-secret", LOGIN_INCONNU, "utilisateur supprimé", erreurs)


def verifier_rangs(port_controleur, erreurs):
    """The data servers' service by rank: Supprimer is the seventeenth; the two reserved ones refuse."""
    administrateur = ks.ClientKs("127.0.0.1", port_controleur)
    try:
        administrateur.loguer("", "", "SPR", MOT_DE_PASSE_SPR, ks.DEMANDE_MODIF)
        for rang in (14, 15):
            try:
                administrateur.appeler_reserve_serveur_donnees(rang)
                verifier(False, f"l'opération réservée {rang} a répondu", erreurs)
            except ks.ExceptionDistante:
                pass
        numero = administrateur.creer_serveur_donnees("Planning à supprimer")
        administrateur.supprimer_serveur_donnees(numero)
        try:
            administrateur.supprimer_serveur_donnees(numero)
            verifier(False, "le planning supprimé existe encore", erreurs)
        except ks.ExceptionDistante as e:
            verifier("n'existe pas" in str(e.args), f"second Supprimer : {e.args}", erreurs)
    finally:
        administrateur.fermer()


def banc(programme, controleur_programme):
    """bench_bout_en_bout's logged-in lines: the controller and KsServeur started as above, one
    client logged in as SPR (every frame enciphered), then the benchmark's commands read on the
    input (client_ksserveur.py's --banc); the end of the input stops everything."""
    with tempfile.TemporaryDirectory() as racine:
        processus = []
        client = None
        try:
            fin = time.monotonic() + BORNE
            ports = demarrer(programme, controleur_programme, racine, environnement(racine), fin, processus)
            if ports is None:
                return 1
            client, _, _ = client_en_service(ports[1], fin)
            if client.loguer("", "", "SPR", MOT_DE_PASSE_SPR, ks.DEMANDE_MODIF) != ks.AUTORISE_MODIF or not client.session:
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


def systeme_fichiers(client, autre, tiers, fin, erreurs):
    """The remote file system, for SPR: a folder it manages listed with filters (dot files and
    links left out), a whole file written and read back, a share declared twice listed once at
    the end; the answers reach SPR's connection alone; a consultation user and a path outside the
    managed folders refused."""
    utilisateur, _, machine, disques, _ = client.infos_systeme_fichiers()
    verifier(utilisateur and machine and disques, f"infos du système de fichiers: {utilisateur} {machine} {disques}",
             erreurs)
    if not disques:
        return
    dossier = os.path.join(disques[0][1], "EssaiSystemeFichiers")
    os.makedirs(os.path.join(dossier, "Sauvegardes"), exist_ok=True)
    for nom in ("Lycee1.sauv", "notes.txt", ".cachee.kal"):
        with open(os.path.join(dossier, nom), "wb") as f:
            f.write(b"x")
    if not os.path.lexists(os.path.join(dossier, "lien.kal")):
        os.symlink("Lycee1.sauv", os.path.join(dossier, "lien.kal"))
    delai = max(1.0, fin - time.monotonic())
    appel = uuid.uuid4()
    client.enregistrer_contenu_fichier_async(appel, os.path.join(dossier, "Lycee.kal"), b"base")
    reponse = client.reponse_systeme_fichiers(appel, delai)
    verifier(reponse is not None and reponse[0] == 5 and reponse[1].octet() == 1,
             f"enregistrement d'un fichier: {reponse}", erreurs)
    appel = uuid.uuid4()
    client.recuperer_contenu_fichier_async(appel, os.path.join(dossier, "Lycee.kal"))
    reponse = client.reponse_systeme_fichiers(appel, delai)
    verifier(reponse is not None and reponse[0] == 0 and reponse[1].tableau() == b"base",
             f"lecture d'un fichier: {reponse}", erreurs)
    for filtres, attendus in (([".kal", ".sauv"], {(False, "Sauvegardes"), (True, "Lycee.kal"), (True, "Lycee1.sauv")}),
                              ([], {(False, "Sauvegardes")})):
        appel = uuid.uuid4()
        client.repertoires_et_fichiers_async(appel, dossier, filtres)
        reponse = client.reponse_systeme_fichiers(appel, delai)
        entrees = reponse and reponse[0] == 3 and {(e[0], e[1]) for e in ks.lire_entrees(reponse[1])}
        verifier(entrees == attendus, f"listage avec {filtres}: {entrees}", erreurs)
        verifier(autre.reponse_systeme_fichiers(appel, 0.3) is None and tiers.reponse_systeme_fichiers(appel, 0.1) is None,
                 "réponse du système de fichiers à un autre client", erreurs)
    appel = uuid.uuid4()
    client.repertoires_et_fichiers_async(appel, "/etc", [".conf"])
    reponse = client.reponse_systeme_fichiers(appel, delai)
    verifier(reponse is not None and reponse[0] == 4 and reponse[1].chaine().startswith("Chemin hors des dossiers"),
             f"listage hors des dossiers gérés: {reponse}", erreurs)
    for partage in ("//nas/a", "//nas/b", "//nas/a"):
        client.declarer_partage(partage)
    partages = [p[1] for p in client.infos_systeme_fichiers()[4]]
    verifier(partages[-2:] == ["//nas/b", "//nas/a"] and partages.count("//nas/a") == 1,
             f"partages mémorisés: {partages}", erreurs)
    attendre_refus(lambda: autre.repertoires_et_fichiers_async(uuid.uuid4(), dossier, [".kal"]), "Droits insuffisants",
                   "listage par la consultation", erreurs)
    attendre_refus(lambda: autre.enregistrer_contenu_fichier_async(uuid.uuid4(), os.path.join(dossier, "x.kal"), b"x"),
                   "Droits insuffisants", "écriture par la consultation", erreurs)
    verifier(not os.path.exists(os.path.join(dossier, "x.kal")), "fichier écrit par la consultation", erreurs)


def scenario(programme, controleur_programme, racine, env, fin, processus, clients, erreurs):
    ports = demarrer(programme, controleur_programme, racine, env, fin, processus)
    if ports is None:
        erreurs.append("démarrage")
        return
    port_controleur, port = ports
    controleur, serveur = processus[0], processus[1]
    client, services, notifications = client_en_service(port, fin)
    clients.append(client)
    verifier(services.int != 0 and notifications.int != 0 and services != notifications,
             f"identifiants de la base publiée {services} {notifications}", erreurs)
    autre = ks.ClientKs("127.0.0.1", port)
    clients.append(autre)
    login_refuse(autre, "SPR", "faux", ks.MOT_DE_PASSE_INCORRECT, "mauvais mot de passe", erreurs)
    login_refuse(autre, "personne", MOT_DE_PASSE_SPR, LOGIN_INCONNU, "login inconnu", erreurs)
    verifier(autre.session is None and autre.base_publiee() == (services, notifications),
             "connexion refusée mal poursuivie", erreurs)
    loguer_spr(client, erreurs, "login de SPR")
    verifier(client.base_publiee() == (services, notifications), "base publiée après le login", erreurs)
    verifier(ks.ISERVICE_BASE_PUBLIEE.bytes_le in client.proxies_serveur(), "proxies après le login", erreurs)
    # The published base's stream, whole, from the file the planning's row names.
    nom_base, partiel, flux = client.telecharger_base_publiee(morceau=16384)
    verifier(os.path.basename(nom_base).endswith(".kal") and not partiel and len(flux) > 16384,
             f"flux de la base: {nom_base} partiel {partiel}, {len(flux)} octets", erreurs)
    fichier_base = nom_base
    nom_flux, contenu = ks.ClientKs.lire_flux_base(flux)
    with open(fichier_base, "rb") as f:
        empreinte = hashlib.sha256(f.read()).hexdigest()
    verifier(nom_flux == fichier_base and hashlib.sha256(contenu).hexdigest() == empreinte,
             f"contenu du flux ({nom_flux}, {len(contenu)} octets) autre que le fichier", erreurs)
    verifier(os.stat(fichier_base).st_mode & 0o077 == 0, "fichier de la base lisible par d'autres", erreurs)
    # What a user runs: the client's --login, its password from a file only its owner reads.
    sortie = subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                          "client_ksserveur.py"), str(port), "--login", "SPR",
                             "--mot-de-passe-fichier", fichier_mot_de_passe(racine)],
                            capture_output=True, text=True, timeout=max(1.0, fin - time.monotonic()))
    verifier(sortie.returncode == 0 and f"{len(contenu)} octets, sha256 {empreinte}" in sortie.stdout,
             f"client --login: {sortie.returncode} {sortie.stdout} {sortie.stderr}", erreurs)
    # The server-files service, for SPR: the base file is there; a bare name is refused.
    verifier(client.existe_repertoire_ou_fichier(EXISTE_FICHIER_COMPLET, fichier_base) == 0,
             "fichier de la base introuvable par le service des fichiers", erreurs)
    attendre_refus(lambda: client.supprimer_fichier(os.path.basename(fichier_base)), "Action refusée par le serveur",
                   "suppression d'un nom nu", erreurs)
    # The consultation user, added on the controller: asking to modify, it is granted consultation.
    ajouter_consultation(port_controleur)
    verifier_rangs(port_controleur, erreurs)
    administration(controleur_programme, port_controleur, port, racine, env, fin, clients, erreurs)
    statut = autre.loguer("", "", "consult", "Lecture-seule", ks.DEMANDE_MODIF)
    verifier(statut == ks.AUTORISE_CONSULT, f"statut accordé à la consultation {statut}", erreurs)
    autre.telecharger_base_publiee()
    tiers = ks.ClientKs("127.0.0.1", port)
    clients.append(tiers)
    tiers.loguer("", "", "consult", "Lecture-seule", ks.DEMANDE_CONSULT)
    systeme_fichiers(client, autre, tiers, fin, erreurs)
    # (The base took a copy of the new user: its file grew.)
    taille = os.path.getsize(fichier_base)
    attendre_refus(lambda: autre.supprimer_fichier(fichier_base), "Droits insuffisants",
                   "suppression par la consultation", erreurs)
    verifier(os.path.getsize(fichier_base) == taille, "fichier de la base touché", erreurs)
    # The base's proxies name its services; SPR creates a civility: journalled into the file,
    # told to the client that loaded the base, not to the other.
    proxies = client.appeler(services, ks.ISERVICE_GESTION_PROXIES, 0, struct.pack("<I", ks.TOUS_TYPES_DE_CLIENT))
    verifier(ISERVICE_CIVILITE.bytes_le in proxies, "IServiceCivilite absent des proxies de la base", erreurs)
    (premier,) = struct.unpack("<I", client.appeler(services, ISERVICE_CIVILITE, 0, ks.chaine("Madame")))
    verifier(os.path.getsize(fichier_base) > taille, "création absente du fichier de la base", erreurs)
    notification = autre.ordre_recu("TNotificationsReseau", max(1.0, fin - time.monotonic()))
    verifier(notification is not None and b"CIVILITE" in notification and b"Madame" in notification,
             f"notification de la création: {notification}", erreurs)
    verifier(tiers.ordre_recu("TNotificationsReseau", 0.3) is None, "notification à un client sans la base", erreurs)
    attendre_refus(lambda: autre.appeler(services, ISERVICE_CIVILITE, 0, ks.chaine("Monsieur")),
                   "Droits insuffisants", "création par la consultation", erreurs)
    (second,) = struct.unpack("<I", client.appeler(services, ISERVICE_CIVILITE, 0, ks.chaine("Monsieur")))
    verifier(second == premier + 1, f"civilités {premier} puis {second}", erreurs)
    avant_arret = base_servie(client)
    verifier(all(contient(avant_arret, nom) for nom in COPIES_UTILISATEURS),
             "copies des utilisateurs absentes de la base servie", erreurs)

    # SIGTERM: the client is told; the copies made at the reading are in the file.
    serveur.send_signal(signal.SIGTERM)
    client.socket.settimeout(max(1.0, fin - time.monotonic()))
    try:
        client.attendre(lambda o, p: o == ks.CM_DECONNEXION)
    except (ks.ErreurProtocole, OSError) as e:
        erreurs.append(f"pas d'annonce de l'arrêt ({e})")
    verifier(client.deconnexions == [MDA_ARRET_FONCTION_SERVEUR], f"annonces {client.deconnexions}", erreurs)
    code = serveur.wait(timeout=max(1.0, fin - time.monotonic()))
    verifier(code == 0, f"KsServeur a fini avec {code}", erreurs)
    with open(fichier_base, "rb") as f:
        fichier_arrete = f.read()
    verifier(all(contient(fichier_arrete, nom) for nom in COPIES_UTILISATEURS),
             "copies des utilisateurs absentes du fichier de la base", erreurs)
    # KsServeur again, on the same file: the same rows, the next civility the next number.
    port = lancer_serveur(programme, env, fin, processus)
    if port is None:
        erreurs.append("KsServeur n'a pas redémarré")
        return
    serveur = processus[-1]
    client, services, _ = client_en_service(port, fin)
    clients.append(client)
    loguer_spr(client, erreurs, "login après le redémarrage de KsServeur")
    apres = base_servie(client)
    # The same rows; every write refreshes the date of the last write and the card.
    verifier(sans_ecriture(apres) == sans_ecriture(avant_arret),
             f"base relue autre ({len(apres)} octets, {len(avant_arret)} avant)", erreurs)
    (troisieme,) = struct.unpack("<I", client.appeler(services, ISERVICE_CIVILITE, 0, ks.chaine("Docteur")))
    verifier(troisieme == second + 1, f"civilité {troisieme} après {second} au redémarrage", erreurs)
    servie = base_servie(client)

    # The controller killed, then started again: KsServeur logs in again, then its client.
    controleur.kill()
    controleur.wait()
    if lancer_controleur(controleur_programme, racine, env, fin, processus, port_controleur) is None:
        erreurs.append("KsControleur n'a pas redémarré")
        return
    controleur = processus[-1]
    # The changes made through it are in its file: the user added is there, the one deleted is not.
    r = commande_admin(controleur_programme, port_controleur, racine, env, fin, "utilisateurs")
    logins = [l.split("\t")[1] for l in r.stdout.splitlines() if "\t" in l]
    verifier(r.returncode == 0 and "consult" in logins and "gestion" not in logins,
             f"utilisateurs après le redémarrage du contrôleur: {r.returncode} {logins} {r.stderr}", erreurs)
    if client.ordre_recu("TSignalerReconnexion", max(1.0, fin - time.monotonic())) is None:
        erreurs.append("pas de demande de relogin après le retour du contrôleur")
    else:
        loguer_spr(client, erreurs, "relogin après le retour du contrôleur")
        verifier(base_servie(client) == servie, "base servie autre après le retour du contrôleur", erreurs)
    client.fermer()
    arreter(serveur, "KsServeur", fin, erreurs)
    arreter(controleur, "KsControleur", fin, erreurs)

    # Both again: the same password, the same base.
    ports = demarrer(programme, controleur_programme, racine, env, fin, processus, port_controleur)
    if ports is None:
        erreurs.append("redémarrage des deux programmes")
        return
    controleur, serveur = processus[-2], processus[-1]
    client, _, _ = client_en_service(ports[1], fin)
    clients.append(client)
    loguer_spr(client, erreurs, "login après le redémarrage des deux programmes")
    verifier(base_servie(client) == servie, "base servie autre après le redémarrage des deux programmes", erreurs)
    client.fermer()
    arreter(serveur, "KsServeur relancé", fin, erreurs)
    arreter(controleur, "KsControleur relancé", fin, erreurs)


def main():
    if sys.argv[1] == "--banc":
        return banc(sys.argv[2], sys.argv[3])
    programme, controleur_programme = sys.argv[1], sys.argv[2]
    debut = time.monotonic()
    fin = debut + BORNE
    erreurs = []
    with tempfile.TemporaryDirectory() as racine:
        processus = []
        clients = []
        try:
            scenario(programme, controleur_programme, racine, environnement(racine), fin, processus, clients, erreurs)
        except (ks.ErreurProtocole, ks.ExceptionDistante, ks.ErreurLogin, OSError, subprocess.TimeoutExpired) as e:
            import traceback; traceback.print_exc()
            erreurs.append(f"{type(e).__name__}: {e}")
        finally:
            for c in clients:
                c.fermer()
            tuer_restants(processus)
    return bilan(erreurs, debut)


if __name__ == "__main__":
    sys.exit(main())
