#!/usr/bin/env python3
"""KsServeur's web console in a real browser (python3-selenium driving Debian's chromium headless).

    navigateur_console_ksserveur.py <KsServeur> <KsControleur> <output folder>

In a temporary data root: KsControleur starts with its demonstration planning (its supervisor SPR
and a first password), the console is switched on in KsServeur's store (ADMINISTRABLE 1, PORTTCP a
free loopback port), then KsServeur serves the planning; once it holds the users base, SPR's
login opens a console session. Then chromium (found on PATH, nothing downloaded, a fresh profile,
"--no-sandbox" only as root):
- loads the console's page: no error in the browser's console, every script and style sheet
  answered 200, then 200 or 304 when the page is loaded again;
- the translations script has filled GTraductions ("connexion.SeConnecter");
- the login screen refuses a wrong password with its message, and SPR's password shows the six
  tabs, named as the console's texts name them;
- "Démarrer" shows the base in service, its file and the server's version; its commands take the
  base out of service and put it back (its picture: console_demarrer.png);
- the "Historique" tab lists the administration journal's events (the server's restart, the
  refused logins) and shows the journal page (log.html) in its frame, the console's journals
  listed; its picture is kept as <output folder>/console_journal.png, the login screen's as
  console_connexion.png;
- a profile that tries to leave its script string (profil=x');alert(1);//) opens no dialog and
  stands as the login proposed.
- "Sauvegardes" shows the base's backup and archive settings and folders; its command backs the
  base up now: a file of the backup folder gets a new modification time (console_sauvegardes.png);
- "Suivi des connexions" lists a client of the wire logged in as SPR, and its command disconnects
  it: the wire client is closed and the journal says so (console_connexions.png);
- "Sécurité" shows the security settings, releases the suspended addresses, refuses two different
  entries of the supervisor's password and sets it again (console_securite.png);
- "Autres bases", out of service, lists the managed folders; a new base with its grid is refused with
  its reason (the served planning lives outside the managed folders), nothing created; the planning's
  file sent to the server lands among the transferred bases and in their list (console_autres_bases.png).
Before the browser, python3-zeep reads the served WSDL and, with SPR's session, adds an event
through the administration journal's port and reads it back (401 without the session).
zeep also reads the state, the version (the four numbers "-version" prints) and the publication
settings; it calls every operation of the backup, data-server information and monitoring
ports (the data server's row refused while in service, changed once out of service) and of the
security settings port (the black list's clearing journalled, a 7-character SPR password refused), every
operation of the base-file ports while the base is in service (the copy of the base, the grid of the served
base; hostile paths and names refused, the current base's folder unchanged, the absolute folder
journalled), the antivirus, service-connection and automatic-update ports, and lists
the wire client among the connected clients (its port and address in host order, its user named from the
users base); at the end it stops KsServeur through the stop port: it answers, and KsServeur ends by
its normal stop with 0; SIGTERM ends KsControleur with 0. Bounded to 110 s.
"""
import glob
import http.client
import os
import re
import shutil
import socket
import sys
import tempfile
import time
import urllib.parse

try:
    import zeep
    from lxml import etree
    from selenium import webdriver
    from selenium.common.exceptions import NoAlertPresentException, TimeoutException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support import expected_conditions
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    if os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3") and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3", *sys.argv])
    raise

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bout_en_bout_controleur as bec  # noqa: E402
from console_ksserveur import port_libre  # noqa: E402
from client_soap_zeep import TransportLocal  # noqa: E402

RACINE = "/ks/administration/serveur"
BORNE = 110.0
ONGLETS = ["Démarrer", "Sauvegardes", "Suivi des connexions", "Autres bases", "Historique", "Sécurité"]
REFUS = "Identifiant ou mot de passe incorrect, ou compte sans droit d'administration de ce serveur."
PROFIL_HOSTILE = "x');alert(1);//"


def allumer_console(racine, port):
    """ADMINISTRABLE 1 and PORTTCP in the store the controller wrote for KsServeur."""
    magasins = [m for m in glob.glob(os.path.join(racine, "**", "*.xcfg"), recursive=True)
                if "KsServeur" in os.path.basename(m)]
    if len(magasins) != 1:
        raise AssertionError(f"magasin de KsServeur: {magasins}")
    with open(magasins[0], encoding="utf-8") as f:
        texte = f.read()
    texte = texte.replace("</ROOT>", "<PARAMETRESSERVICEWEBADMIN><ADMINISTRABLE>1</ADMINISTRABLE>"
                          f"<PORTTCP>{port}</PORTTCP></PARAMETRESSERVICEWEBADMIN></ROOT>")
    with open(magasins[0], "w", encoding="utf-8") as f:
        f.write(texte)


def connexion(port, login, mot_de_passe, cookie=None):
    """The status of POST connexion (the session's cookie in `cookie`, a dict, when given)."""
    try:
        c = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
        # A POST body's "+" stays a "+" (as the console reads forms): blanks as %20.
        corps = urllib.parse.urlencode({"login": login, "motdepasse": mot_de_passe}, quote_via=urllib.parse.quote)
        c.request("POST", f"{RACINE}/connexion", corps,
                  {"Content-Type": "application/x-www-form-urlencoded"})
        reponse = c.getresponse()
        if cookie is not None and reponse.getheader("Set-Cookie"):
            nom, _, valeur = reponse.getheader("Set-Cookie").split(";")[0].partition("=")
            cookie[nom] = valeur
        c.close()
        return reponse.status
    except OSError:
        return None


def attendre_base_utilisateurs(port, fin):
    """Until SPR opens a session (KsServeur holds the users base once it has logged in)."""
    while time.monotonic() < fin:
        if connexion(port, "SPR", bec.MOT_DE_PASSE_SPR) == 200:
            return True
        time.sleep(0.3)
    return False


def client_zeep(port, erreurs):
    """python3-zeep reading the served WSDL, with a session of SPR."""
    cookie = {}
    verifier(connexion(port, "SPR", bec.MOT_DE_PASSE_SPR, cookie) == 200 and cookie, "session de SPR", erreurs)
    transport = TransportLocal()
    transport.session.cookies.update(cookie)
    return zeep.Client(f"http://127.0.0.1:{port}{RACINE}/AdminServeur.wsdl", transport=transport)


def etat_zeep(port, racine, erreurs):
    """The state, the version (its first two numbers those of KsServeur's data folder,
    "VERSION <major>-<minor> (<edition>)") and the publication settings by zeep."""
    client = client_zeep(port, erreurs)
    etat = client.bind("KSAdminServeur", "PortEtatServeur")
    infos = etat.GetInfosVersion()
    dossiers = {f"VERSION {infos.NoVersion}-{infos.NoSousVersion} ({infos.Millesime})"}
    trouves = set(os.path.basename(d) for d in glob.glob(os.path.join(racine, "**", "VERSION *"), recursive=True))
    verifier(dossiers & trouves, f"GetInfosVersion: {infos} et les dossiers {trouves}", erreurs)
    verifier(etat.GetInfosEtatServeur().Actif is True, "GetInfosEtatServeur: le serveur n'est pas actif", erreurs)
    publication = client.bind("KSAdminServeur", "PortPublicationServeur").GetParametresPublication()
    verifier(publication.PortTcp is not None, f"GetParametresPublication: {publication}", erreurs)


def arreter_par_zeep(port, serveur, fin, erreurs):
    """The publication settings re-initialised, then Debogage.ArreterServeur: answered, then KsServeur
    ends by its normal stop with 0."""
    client = client_zeep(port, erreurs)
    client.bind("KSAdminServeur", "PortPublicationServeur").InitialiserParametres()
    client.bind("KSAdminServeur", "PortDebogage").ArreterServeur()
    code = serveur.wait(timeout=max(1.0, fin - time.monotonic()))
    verifier(code == 0, f"KsServeur arrêté par ArreterServeur a fini avec {code}", erreurs)


def historique_zeep(port, erreurs):
    """python3-zeep, from the served WSDL, with SPR's session: an event added through the port of the
    administration journal comes back in its extract; without the session, 401."""
    client = client_zeep(port, erreurs)
    historique = client.bind("KSAdminServeur", "PortHistoriqueAdministration")
    historique.AjouterEvenement("HIST", 0, "Évènement écrit par zeep <*/chemin*>")
    extrait = historique.GetJournal(["HIST"], 0)
    verifier("<MESSAGE>Évènement écrit par zeep &lt;*/chemin*&gt;</MESSAGE>" in extrait,
             f"GetJournal après AjouterEvenement: {extrait!r}", erreurs)
    verifier("Redémarrage du serveur" in extrait, f"GetJournal sans le redémarrage: {extrait!r}", erreurs)
    verifier("<JOURNALPRECEDENT>false</JOURNALPRECEDENT>" in extrait, f"GetJournal 0: {extrait!r}", erreurs)
    verifier(historique.GetJournal(["TRACE"], 1) in ("", None), "GetJournal 1 sans archive", erreurs)
    sans_session = zeep.Client(f"http://127.0.0.1:{port}{RACINE}/AdminServeur.wsdl", transport=TransportLocal())
    try:
        sans_session.bind("KSAdminServeur", "PortHistoriqueAdministration").GetJournal(["HIST"], 0)
        erreurs.append("GetJournal sans session: pas de refus")
    except zeep.exceptions.TransportError as e:
        verifier(e.status_code == 401, f"GetJournal sans session: {e.status_code}", erreurs)


def fichiers_dossier(dossier):
    """{name: modification time} of the files of `dossier` (empty when it is missing)."""
    if not dossier or not os.path.isdir(dossier):
        return {}
    return {n: os.stat(os.path.join(dossier, n)).st_mtime_ns for n in os.listdir(dossier)
            if os.path.isfile(os.path.join(dossier, n))}


def attendre_nouveau_fichier(dossier, avant, fin):
    """A file of `dossier` new or changed since `avant` (its name), None when none by `fin`."""
    while time.monotonic() < fin:
        for nom, date in fichiers_dossier(dossier).items():
            if avant.get(nom) != date:
                return nom
        time.sleep(0.2)
    return None


def sauvegardes_zeep(port, erreurs):
    """Every operation of the backup port: the settings read, written and read back, the folders,
    a backup and an archive now, the model, the special archive (a zip or its refusal)."""
    service = client_zeep(port, erreurs).bind("KSAdminServeur", "PortArchivageSauvegarde")
    infos = service.GetInfos()
    sauvegarde, archivage = infos.Sauvegarde, infos.Archivage
    frequence = 6 if sauvegarde.Frequence != 6 else 4
    verifier(service.SetInfosSauvegarde({"Active": sauvegarde.Active, "Frequence": frequence,
                                         "Destination": sauvegarde.Destination}) is True,
             "SetInfosSauvegarde n'a pas écrit", erreurs)
    nombre = 5 if archivage.NbArchives != 5 else 6
    verifier(service.SetInfosArchivage({"Actif": archivage.Actif, "Heure": archivage.Heure, "NbArchives": nombre,
                                        "AvecPhotos": archivage.AvecPhotos,
                                        "AvecLettresTypes": archivage.AvecLettresTypes,
                                        "AvecDocumentsJoints": archivage.AvecDocumentsJoints,
                                        "Destination": archivage.Destination}) is True,
             "SetInfosArchivage n'a pas écrit", erreurs)
    relu = service.GetInfos()
    verifier(relu.Sauvegarde.Frequence == frequence and relu.Archivage.NbArchives == nombre,
             f"GetInfos après les changements: {relu}", erreurs)
    dossier = service.VerifierRepertoireSauvegarde()
    verifier(dossier and os.path.isdir(dossier), f"VerifierRepertoireSauvegarde: {dossier!r}", erreurs)
    avant = fichiers_dossier(dossier)
    service.LancerSauvegardeManuelle()
    verifier(attendre_nouveau_fichier(dossier, avant, time.monotonic() + 5),
             f"LancerSauvegardeManuelle: rien d'écrit dans {dossier}", erreurs)
    dossier_archives = service.VerifierRepertoireArchivage()
    verifier(dossier_archives and os.path.isdir(dossier_archives),
             f"VerifierRepertoireArchivage: {dossier_archives!r}", erreurs)
    service.LancerArchivageManuel()
    service.SetModeleActif(True)
    service.SetModeleArchivage({"Heure": 90, "NbArchives": 3, "AvecPhotos": True, "AvecLettresTypes": False,
                                "AvecDocumentsJoints": False, "Destination": ""})
    service.SetModeleSauvegarde({"Frequence": 4, "Destination": "", "PointInitial": 720})
    try:
        service.LancerArchivageSpecial()
    except zeep.exceptions.Fault as e:
        verifier(e.message in ("Configuration erronée : répertoire", "Opération invalide sans base chargée"),
                 f"LancerArchivageSpecial: {e.message!r}", erreurs)
    service.Reinitialiser(False)
    verifier(service.GetInfos().Sauvegarde is not None, "GetInfos après Reinitialiser", erreurs)


def securite_zeep(port, erreurs):
    """The security settings port: its text, its two modes set and read back (then as they were), the
    black list cleared and journalled; a supervisor password of 7 characters refused, the session of
    SPR still opened with its password."""
    client = client_zeep(port, erreurs)
    securite = client.bind("KSAdminServeur", "PortParametresSecurite")
    texte = securite.GetParametres() or ""
    verifier("NiveauSecurite:" in texte, f"GetParametres: {texte!r}", erreurs)
    verifier(securite.GetInfosSurveillance() is not None, "GetInfosSurveillance", erreurs)
    machine = securite.GetModeBlacklistageMachine()
    securite.SetModeBlacklistageMachine(not machine)
    verifier(securite.GetModeBlacklistageMachine() is (not machine), "SetModeBlacklistageMachine", erreurs)
    securite.SetModeBlacklistageMachine(machine)
    sans_blacklistage = securite.GetModePasDeBlacklistage()
    securite.SetModePasDeBlacklistage(sans_blacklistage)
    verifier(securite.GetModePasDeBlacklistage() is sans_blacklistage, "SetModePasDeBlacklistage", erreurs)
    securite.EffacerBlackList()
    extrait = client.bind("KSAdminServeur", "PortHistoriqueAdministration").GetJournal(["HIST"], 0) or ""
    verifier("Déblocage des IP suspendues" in extrait, f"EffacerBlackList non journalisé: {extrait[-300:]!r}",
             erreurs)
    try:
        client.bind("KSAdminServeur", "PortGestionUtilisateurs").SetMotDePasseSPR("7 carac")
        erreurs.append("SetMotDePasseSPR de 7 caractères: pas de refus")
    except zeep.exceptions.Fault as e:
        detail = etree.tostring(e.detail, encoding="unicode") if e.detail is not None else ""
        verifier("REMotDePasseNonValide" in detail, f"SetMotDePasseSPR de 7 caractères: {e.message!r} {detail!r}",
                 erreurs)
    verifier(connexion(port, "SPR", bec.MOT_DE_PASSE_SPR) == 200, "SPR après le refus de son mot de passe", erreurs)


def faute_zeep(appel, attendu, texte, erreurs):
    """AAppel must answer a fault whose message holds attendu."""
    try:
        appel()
        erreurs.append(f"{texte}: pas de faute")
    except zeep.exceptions.Fault as e:
        verifier(attendu in (e.message or ""), f"{texte}: {e.message!r}", erreurs)


def fichiers_zeep(port, racine, erreurs):
    """The base-file ports while the base is in service: the lists, the grid of the served base, a copy
    of it; every path or name that could leave its folder refused; what needs the base out of service
    refused or stopped silently, the current base's folder unchanged."""
    client = client_zeep(port, erreurs)
    fichiers = client.bind("KSAdminServeur", "PortGestionFichierBase")
    ks = client.bind("KSAdminServeur", "PortGestionFichierBaseKS")
    courants = glob.glob(os.path.join(racine, "**", "BaseCourante"), recursive=True)
    courant = courants[0] if courants else None
    avant = fichiers_dossier(courant)
    bases = fichiers.GetBases(["CATBASECOURANTE", "CATANCIENNESBASESDETRAVAIL"])
    verifier(bases is not None, "GetBases", erreurs)
    copie = fichiers.EcrireCopieBase()
    verifier(copie is not None and len(copie) > 1000, f"EcrireCopieBase: {len(copie or b'')} octets", erreurs)
    fichiers.FabriquerZipPreparationAnneeSuivante(True)
    fichiers.Enregistrer()
    grille = ks.GetParametresGrilleHoraire()
    jours = [j.JourKS for j in (grille.JoursOuvres or [])]
    verifier(len(jours) == 7 and jours[0] == "KS_Lundi" and grille.NbHeuresParJour > 0,
             f"GetParametresGrilleHoraire: {grille!r}", erreurs)
    # In service the preparation is refused: a fault, nothing done.
    faute_zeep(lambda: ks.NouvelleBaseKS("Nouvelle", "2027-09-06T00:00:00", grille), "pas été créée",
               "NouvelleBaseKS en service", erreurs)
    for nom in ("../Dehors", "a/b", ""):
        faute_zeep(lambda: ks.NouvelleBaseKS(nom, "2027-09-06T00:00:00", grille), "", f"NouvelleBaseKS {nom!r}",
                   erreurs)
    hors = "/etc/passwd"
    faute_zeep(lambda: fichiers.NouvelleBase({"ForcerEcrasementFichier": True, "NomFichierChoisi": "../x.kal"}), "",
               "NouvelleBase hors du dossier", erreurs)
    faute_zeep(lambda: fichiers.ChargerBase(hors), "", "ChargerBase hors des dossiers", erreurs)
    faute_zeep(lambda: fichiers.EnregistrerSous({"NomFichierChoisi": hors}), "", "EnregistrerSous", erreurs)
    faute_zeep(lambda: fichiers.Renommer({"AncienNom": hors, "NouveauNom": "x.kal"}), "124", "Renommer en service",
               erreurs)
    faute_zeep(lambda: fichiers.GetCarteIdentiteBase(hors), "", "GetCarteIdentiteBase", erreurs)
    faute_zeep(lambda: fichiers.GererRepertoire("AUTRE", "CATAUTRE", "/etc"), "", "GererRepertoire /etc", erreurs)
    faute_zeep(lambda: fichiers.SupprimerRepertoire("BASECOURANTE"), "", "SupprimerRepertoire réservé", erreurs)
    faute_zeep(lambda: fichiers.SupprimerBase(hors), "", "SupprimerBase", erreurs)
    faute_zeep(lambda: fichiers.RemplacerBaseCourante(hors, "|BASECOURANTE|\\x.kal", ""), "",
               "RemplacerBaseCourante", erreurs)
    verifier(fichiers_dossier(courant) == avant, f"les fichiers de {courant} ont changé", erreurs)
    extrait = client.bind("KSAdminServeur", "PortHistoriqueAdministration").GetJournal(["TRACE"], 0) or ""
    verifier("Gestion du répertoire AUTRE (CATAUTRE) : /etc" in extrait,
             f"GererRepertoire non journalisé: {extrait[-300:]!r}", erreurs)


def reglages_zeep(port, erreurs):
    """The antivirus, service-connection and automatic-update ports: the antivirus off stored, on a closed
    port refused by its self-test; an empty login and password change nothing; the automatic update's
    settings written, or its client missing told as such."""
    client = client_zeep(port, erreurs)
    antivirus = client.bind("KSAdminServeur", "PortAntiVirus")
    antivirus.DefinirParametresSse(False, "", 1344)
    faute_zeep(lambda: antivirus.DefinirParametresSse(True, "127.0.0.1", port_libre()), "a échoué",
               "DefinirParametresSse sur un port fermé", erreurs)
    connexion_service = client.bind("KSAdminServeur", "PortParametresConnexionServiceNTClient")
    try:
        connexion_service.SetParametresConnexionServiceNTClient(
            {"Adresse": "127.0.0.1", "Port": "5000", "Login": "", "MotDePasse": ""})
    except zeep.exceptions.Fault as e:
        verifier("= NIL" in (e.message or ""), f"SetParametresConnexionServiceNTClient: {e.message!r}", erreurs)
    maj = client.bind("KSAdminServeur", "PortParametresMiseAJourAutomatique")
    try:
        maj.SetParametresMiseAJourAutomatique({"Active": False, "HeureFixe": 0, "AuDemarrage": False})
    except zeep.exceptions.Fault as e:
        verifier("GetClientSvcMaj = NIL" in (e.message or ""), f"SetParametresMiseAJourAutomatique: {e.message!r}",
                 erreurs)
    faute_zeep(lambda: client.bind("KSAdminServeur", "PortGestionUtilisateurs").RemplacerFichierProfils("/etc/passwd"),
               "n'est pas dans un r", "RemplacerFichierProfils hors des dossiers", erreurs)


def infos_serveur_zeep(port, erreurs):
    """The data server's row, its setters refused in service and applied out of it; the monitoring
    documents and the verification report of the served base."""
    client = client_zeep(port, erreurs)
    infos = client.bind("KSAdminServeur", "PortInfosServeurDonnees")
    publication = client.bind("KSAdminServeur", "PortPublicationServeur")
    ligne = infos.GetInfosServeurDonnees()
    verifier(ligne.GUID and ligne.NomSysteme, f"GetInfosServeurDonnees: {ligne}", erreurs)
    parametres = infos.GetParametresPublicationServeurDonnees()
    verifier(parametres is not None, "GetParametresPublicationServeurDonnees", erreurs)
    try:
        infos.SetPortTcpPublicServeurDonnees("4242")
        erreurs.append("SetPortTcpPublicServeurDonnees en service: pas de refus")
    except zeep.exceptions.Fault as e:
        verifier(e.message == "Modification impossible : le serveur est actif.",
                 f"SetPortTcpPublicServeurDonnees en service: {e.message!r}", erreurs)
    publication.ArreterMiseEnService({"ForcerArret": True})
    fin = time.monotonic() + 10
    change = None
    while time.monotonic() < fin:
        try:
            infos.SetPortTcpPublicServeurDonnees("4242")
            change = True
            break
        except zeep.exceptions.Fault as e:
            change = e.message
            time.sleep(0.3)
    verifier(change is True, f"SetPortTcpPublicServeurDonnees hors service: {change!r}", erreurs)
    while time.monotonic() < fin and infos.GetParametresPublicationServeurDonnees().PortTcpPublic != "4242":
        time.sleep(0.2)
    verifier(infos.GetParametresPublicationServeurDonnees().PortTcpPublic == "4242",
             "le port public n'a pas changé dans la ligne du serveur", erreurs)
    # The other setters with the row's own values: taken, the row as it was.
    p = infos.GetParametresPublicationServeurDonnees()
    for operation, valeur in (("SetNomSystemeServeurDonnees", ligne.NomSysteme),
                              ("SetNomPublieServeurDonnees", ligne.NomPublie or ""),
                              ("SetFichierBaseServeurDonnees", ligne.FichierBase or ""),
                              ("SetAdresseIPEcouteServeurDonnees", p.AdresseIPEcoute or ""),
                              ("SetPortTcpEcouteServeurDonnees", p.PortTcpEcoute or ""),
                              ("SetAdresseIPEcouteAdminServeurDonnees", p.AdresseIPEcouteAdmin or ""),
                              ("SetPortTcpAdminServeurDonnees", p.PortTcpAdmin or ""),
                              ("SetAdressePubliqueServeurDonnees", p.AdressePublique or ""),
                              ("SetPortTcpPublicServeurDonnees", parametres.PortTcpPublic or "")):
        try:
            getattr(infos, operation)(valeur)
        except zeep.exceptions.Fault as e:
            erreurs.append(f"{operation}({valeur!r}) hors service: {e.message}")
    publication.MettreEnService({})
    # The publication settings written back as they are: nothing changes.
    reglages = publication.GetParametresPublication()
    publication.SetParametresPublication({"ActiverUdp": reglages.ActiverUdp, "PortUdp": reglages.PortUdp or "",
                                          "PortTcp": reglages.PortTcp or "",
                                          "RechargerDerniereBase": reglages.RechargerDerniereBase})
    verifier(publication.GetParametresPublication() == reglages, "SetParametresPublication des mêmes valeurs",
             erreurs)
    surveillance = client.bind("KSAdminServeur", "PortSurveillanceServeur")
    for operation, racine in (("GetInformations", "ROOT"), ("GetStatistiques", "statistiques")):
        texte = getattr(surveillance, operation)()
        verifier(re.search(rf"<{racine}\s*/>", texte or ""), f"{operation}: {texte!r}", erreurs)
    rapport = surveillance.GetRapportVerificateurBase()
    verifier(rapport == "AUCUNE ERREUR !!!!", f"GetRapportVerificateurBase: {rapport!r}", erreurs)


def clients_zeep(port, wire, erreurs):
    """The wire client logged in as SPR among the connected clients, as the console reads them."""
    clients = client_zeep(port, erreurs).bind("KSAdminServeur", "PortEtatServeur").GetClientsConnectes() or []
    hote, port_local = wire.socket.getsockname()
    lignes = [c for c in clients if c.Protocole == "GP_Tcp" and c.PortTcp == port_local]
    verifier(len(lignes) == 1, f"GetClientsConnectes sans le client du port {port_local}: {clients}", erreurs)
    if lignes:
        c = lignes[0]
        # The row's own login fields stay empty here (the controller judges the login): the user is
        # named from the users base by the row's user.
        verifier(c.AdresseIp == 0x7F000001 and c.NomUtilisateur == "Superviseur" and c.Statut == "SCC_AutoriseModif"
                 and c.Genre == "GC_Inconnu" and c.GenreProduit == "GPQS_BRIVOLA",
                 f"GetClientsConnectes: {c}", erreurs)
        return c.IdentConnexion
    return None


def ferme_par_le_serveur(wire, delai=10.0):
    """Whether KsServeur closes the wire client's connection within `delai` (what it still sends read
    and dropped)."""
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        wire.socket.settimeout(max(0.1, fin - time.monotonic()))
        try:
            if not wire.socket.recv(65536):
                return True
        except socket.timeout:
            return False
        except OSError:
            return True
    return False


def navigateur(profil):
    chromium = shutil.which("chromium")
    pilote = shutil.which("chromedriver")
    if not chromium or not pilote:
        raise AssertionError("chromium et chromium-driver (Debian) sont attendus sur le PATH")
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for argument in ("--headless=new", "--disable-gpu", "--window-size=1100,760", f"--user-data-dir={profil}",
                     "--no-first-run", "--disable-extensions", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--lang=fr-FR"):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(executable_path=pilote), options=options)


def verifier_console(pilote, texte, erreurs, attendue=None):
    """No error in the browser's console since the last look (reading the log empties it) but the
    browser's own request of /favicon.ico (outside the console's path: 404) and, when given, the
    one refusal expected (a text the error holds)."""
    lues = [e["message"] for e in pilote.get_log("browser") if e.get("level") == "SEVERE"]
    lues = [m for m in lues if not m.split(" - ")[0].endswith("/favicon.ico")]
    if attendue is not None:
        refus = [m for m in lues if attendue in m]
        verifier(len(refus) == 1, f"{texte}: le refus attendu ({attendue}) absent: {lues}", erreurs)
        lues = [m for m in lues if attendue not in m]
    verifier(not lues, f"{texte}: {lues}", erreurs)


def statuts_fichiers(pilote):
    """(name, status) of every script and style sheet the page loaded."""
    entrees = pilote.execute_script(
        "return performance.getEntriesByType('resource').map(function (e) {"
        " return [e.name, e.initiatorType, e.responseStatus]; });")
    return [(nom, statut) for nom, genre, statut in entrees
            if genre in ("script", "link") or nom.endswith((".js", ".css"))]


def attendre(pilote, condition, delai=15):
    return WebDriverWait(pilote, delai).until(condition)


def verifier(condition, texte, erreurs):
    if not condition:
        erreurs.append(texte)


def charger_page(pilote, url):
    pilote.get(url)
    attendre(pilote, expected_conditions.presence_of_element_located((By.ID, "login")))


def essayer(pilote, port, sortie, wire, ident_client, erreurs, racine):
    page = f"http://127.0.0.1:{port}{RACINE}/index.html"
    charger_page(pilote, page)
    verifier(pilote.title == "Console d'Administration du serveur KS", f"titre: {pilote.title!r}", erreurs)
    verifier_console(pilote, "erreurs dans la console du navigateur", erreurs)
    fichiers = statuts_fichiers(pilote)
    verifier(len(fichiers) >= 6, f"scripts et feuilles de style chargés: {fichiers}", erreurs)
    verifier(all(statut == 200 for _, statut in fichiers), f"statuts au premier chargement: {fichiers}", erreurs)
    verifier(pilote.execute_script("return GTraductions.contient('connexion.SeConnecter');") is True,
             "GTraductions sans connexion.SeConnecter", erreurs)

    charger_page(pilote, page)
    fichiers = statuts_fichiers(pilote)
    verifier(fichiers and all(statut in (200, 304) for _, statut in fichiers),
             f"statuts au rechargement: {fichiers}", erreurs)
    verifier_console(pilote, "erreurs au rechargement", erreurs)

    # A wrong password: refused, with the screen's message.
    pilote.find_element(By.ID, "login").send_keys("SPR")
    pilote.find_element(By.ID, "motdepasse").send_keys("pas le bon")
    pilote.find_element(By.ID, "seConnecter").click()
    try:
        attendre(pilote, expected_conditions.text_to_be_present_in_element((By.ID, "messageConnexion"), REFUS))
    except TimeoutException:
        erreurs.append(f"mauvais mot de passe: {pilote.find_element(By.ID, 'messageConnexion').text!r}")
    verifier(not pilote.find_elements(By.ID, "onglet0"), "mauvais mot de passe: les onglets affichés", erreurs)
    verifier_console(pilote, "erreurs au refus", erreurs, attendue=f"{RACINE}/connexion - ")
    os.makedirs(sortie, exist_ok=True)
    pilote.save_screenshot(os.path.join(sortie, "console_connexion.png"))

    # SPR's password: the six tabs.
    pilote.find_element(By.ID, "motdepasse").send_keys(bec.MOT_DE_PASSE_SPR)
    pilote.find_element(By.ID, "seConnecter").click()
    try:
        attendre(pilote, expected_conditions.presence_of_element_located((By.ID, "onglet5")))
    except TimeoutException:
        erreurs.append(f"connexion de SPR: {pilote.find_element(By.ID, 'messageConnexion').text!r}")
        return
    onglets = [b.text for b in pilote.find_elements(By.CSS_SELECTOR, ".BarreOnglets button")]
    verifier(onglets == ONGLETS, f"onglets: {onglets}", erreurs)

    # "Démarrer": the base in service, its file, the version; out of service and back.
    def etat_base(attendu, quoi):
        try:
            attendre(pilote, expected_conditions.text_to_be_present_in_element((By.ID, "etatBase"), attendu))
        except TimeoutException:
            erreurs.append(f"{quoi}: {pilote.find_element(By.ID, 'etatServeur').text!r}")
    etat_base("En service", "état de la base au démarrage")
    try:
        attendre(pilote, lambda p: re.fullmatch(r"\d+\.\d+\.\d+\.\d+ \(.+\)",
                                                p.find_element(By.ID, "versionServeur").text))
    except TimeoutException:
        erreurs.append(f"version: {pilote.find_element(By.ID, 'versionServeur').text!r}")
    verifier(".kal" in pilote.find_element(By.ID, "etatServeur").text,
             f"nom de la base: {pilote.find_element(By.ID, 'etatServeur').text!r}", erreurs)
    pilote.save_screenshot(os.path.join(sortie, "console_demarrer.png"))

    # "Sauvegardes": the settings and folders; a backup now writes the backup folder.
    pilote.find_element(By.ID, "onglet1").click()
    try:
        attendre(pilote, lambda p: p.find_element(By.ID, "dossierSauvegarde").text.strip())
    except TimeoutException:
        erreurs.append(f"onglet Sauvegardes: {pilote.find_element(By.ID, 'cadre1').text!r}")
    else:
        dossier = pilote.find_element(By.ID, "dossierSauvegarde").text.strip()
        avant = fichiers_dossier(dossier)
        pilote.find_element(By.ID, "sauvegarderMaintenant").click()
        try:
            attendre(pilote, expected_conditions.text_to_be_present_in_element(
                (By.ID, "messageSauvegarde"), "L'opération s'est terminée avec succès."))
        except TimeoutException:
            erreurs.append(f"sauvegarde manuelle: {pilote.find_element(By.ID, 'messageSauvegarde').text!r}")
        verifier(attendre_nouveau_fichier(dossier, avant, time.monotonic() + 5),
                 f"sauvegarde manuelle: rien de nouveau dans {dossier}", erreurs)
    pilote.save_screenshot(os.path.join(sortie, "console_sauvegardes.png"))

    # "Suivi des connexions": the wire client logged in as SPR, disconnected by its command.
    pilote.find_element(By.ID, "onglet2").click()
    if ident_client is not None:
        try:
            attendre(pilote, expected_conditions.presence_of_element_located((By.ID, f"deconnecter{ident_client}")))
        except TimeoutException:
            erreurs.append(f"onglet Suivi des connexions: {pilote.find_element(By.ID, 'cadre2').text!r}")
        else:
            verifier("Superviseur" in pilote.find_element(By.ID, "tableConnexions").text,
                     f"connexions: {pilote.find_element(By.ID, 'tableConnexions').text!r}", erreurs)
            pilote.save_screenshot(os.path.join(sortie, "console_connexions.png"))
            pilote.find_element(By.ID, f"deconnecter{ident_client}").click()
            try:
                attendre(pilote, expected_conditions.text_to_be_present_in_element(
                    (By.ID, "messageConnexions"), "L'opération s'est terminée avec succès."))
            except TimeoutException:
                erreurs.append(f"déconnexion: {pilote.find_element(By.ID, 'messageConnexions').text!r}")
            verifier(ferme_par_le_serveur(wire), "le client du fil n'a pas été déconnecté", erreurs)

    # Back to "Démarrer" (no client left): out of service and back.
    pilote.find_element(By.ID, "onglet0").click()
    pilote.find_element(By.ID, "arreterMiseEnService").click()
    etat_base("Arrêté", "après l'arrêt de la mise en service")
    pilote.find_element(By.ID, "mettreEnService").click()
    etat_base("En service", "après la mise en service")

    # The administration journal and the journal page in the "Historique" tab.
    pilote.find_element(By.ID, "onglet4").click()
    for attendu in ("Redémarrage du serveur", "Connexion à la console d'administration refusée (SPR)"):
        try:
            attendre(pilote, expected_conditions.text_to_be_present_in_element((By.ID, "journalAdmin"), attendu))
        except TimeoutException:
            erreurs.append(f"journal d'administration sans {attendu!r}: "
                           f"{pilote.find_element(By.ID, 'journalAdmin').text!r}")
    attendre(pilote, expected_conditions.frame_to_be_available_and_switch_to_it((By.ID, "journal")))
    try:
        attendre(pilote, expected_conditions.text_to_be_present_in_element((By.TAG_NAME, "body"),
                                                                          "Console_Evenements"))
    except TimeoutException:
        erreurs.append(f"page des journaux: {pilote.find_element(By.TAG_NAME, 'body').text!r}")
    journal = pilote.find_element(By.TAG_NAME, "body").text
    for nom in ("Console_Evenements", "Console_Traces", "Console_TracesICS"):
        verifier(nom in journal, f"page des journaux sans {nom}: {journal!r}", erreurs)
    pilote.switch_to.default_content()
    pilote.save_screenshot(os.path.join(sortie, "console_journal.png"))

    # The security tab calls its port through the page's SOAP client with the session: it shows
    # the server's security settings text.
    pilote.find_element(By.ID, "onglet5").click()
    try:
        attendre(pilote, expected_conditions.text_to_be_present_in_element(
            (By.CSS_SELECTOR, "#cadre5 .Reponse"), "NiveauSecurite:"))
    except TimeoutException:
        erreurs.append(f"onglet Sécurité: {pilote.find_element(By.ID, 'cadre5').text!r}")
    securite_navigateur(pilote, sortie, erreurs)
    autres_bases_navigateur(pilote, sortie, racine, etat_base, erreurs)
    verifier_console(pilote, "erreurs après la connexion", erreurs)

    # A profile that tries to leave its string: no dialog, the text as the login proposed.
    charger_page(pilote, page + "?profil=" + urllib.parse.quote(PROFIL_HOSTILE))
    try:
        pilote.switch_to.alert.dismiss()
        erreurs.append("le profil a ouvert une boîte de dialogue")
    except NoAlertPresentException:
        pass
    propose = pilote.find_element(By.ID, "login").get_attribute("value")
    verifier(propose == PROFIL_HOSTILE, f"login proposé: {propose!r}", erreurs)


def message_attendu(pilote, ident, attendu, quoi, erreurs):
    try:
        attendre(pilote, expected_conditions.text_to_be_present_in_element((By.ID, ident), attendu))
    except TimeoutException:
        erreurs.append(f"{quoi}: {pilote.find_element(By.ID, ident).text!r}")


def securite_navigateur(pilote, sortie, erreurs):
    """The "Sécurité" tab: the suspended addresses released; the supervisor's password, two different
    entries refused in the page, the same password set again through the server."""
    pilote.find_element(By.ID, "effacerBlackList").click()
    message_attendu(pilote, "messageSecurite", "L'opération s'est terminée avec succès.", "liste noire", erreurs)
    pilote.find_element(By.ID, "motDePasseSPR").send_keys(bec.MOT_DE_PASSE_SPR)
    pilote.find_element(By.ID, "confirmationMotDePasseSPR").send_keys("autre chose")
    pilote.find_element(By.ID, "affecterMotDePasseSPR").click()
    message_attendu(pilote, "messageSecurite", "Les deux mots de passe saisis sont différents.",
                    "mots de passe différents", erreurs)
    pilote.find_element(By.ID, "confirmationMotDePasseSPR").clear()
    pilote.find_element(By.ID, "confirmationMotDePasseSPR").send_keys(bec.MOT_DE_PASSE_SPR)
    pilote.find_element(By.ID, "affecterMotDePasseSPR").click()
    message_attendu(pilote, "messageSecurite", "L'opération s'est terminée avec succès.", "mot de passe du SPR",
                    erreurs)
    pilote.save_screenshot(os.path.join(sortie, "console_securite.png"))


def autres_bases_navigateur(pilote, sortie, racine, etat_base, erreurs):
    """The "Autres bases" tab, the base out of service: the managed folders listed; a new base with its
    grid (Wednesday alone) refused with its reason, since the served planning lives outside the managed
    folders and cannot be set aside, nothing created under BASECOURANTE; the planning's file sent to the
    server, which lands among the transferred bases and in their list; then the base back in service."""
    pilote.find_element(By.ID, "onglet0").click()
    pilote.find_element(By.ID, "arreterMiseEnService").click()
    etat_base("Arrêté", "avant la nouvelle base")
    pilote.find_element(By.ID, "onglet3").click()
    try:
        attendre(pilote, expected_conditions.presence_of_element_located((By.ID, "basesCATBASECOURANTE")))
        attendre(pilote, lambda p: p.find_element(By.ID, "heuresNouvelleBase").get_attribute("value"))
    except TimeoutException:
        erreurs.append(f"onglet Autres bases: {pilote.find_element(By.ID, 'cadre3').text!r}")
        return
    courantes = glob.glob(os.path.join(racine, "**", "BaseCourante"), recursive=True)
    avant = fichiers_dossier(courantes[0] if courantes else None)
    pilote.find_element(By.ID, "nomNouvelleBase").send_keys("Essai navigateur")
    for jour in ("KS_Lundi", "KS_Mardi", "KS_Mercredi", "KS_Jeudi", "KS_Vendredi", "KS_Samedi", "KS_Dimanche"):
        case = pilote.find_element(By.ID, "jour" + jour)
        if case.is_selected() != (jour == "KS_Mercredi"):
            case.click()
    pilote.find_element(By.ID, "creerNouvelleBase").click()
    message_attendu(pilote, "messageBases", "la nouvelle base n'a pas été créée", "nouvelle base refusée", erreurs)
    verifier(fichiers_dossier(courantes[0] if courantes else None) == avant, "BASECOURANTE a changé", erreurs)
    plannings = glob.glob(os.path.join(racine, "**", "Plannings", "**", "*.kal"), recursive=True)
    verifier(len(plannings) == 1, f"fichier du planning: {plannings}", erreurs)
    if plannings:
        copie = os.path.join(sortie, "Transfert.kal")
        shutil.copyfile(plannings[0], copie)
        pilote.find_element(By.ID, "fichierTransfert").send_keys(copie)
        pilote.find_element(By.ID, "transfererBase").click()
        message_attendu(pilote, "messageBases", "Le transfert du fichier s'est terminé avec succès.", "transfert",
                        erreurs)
        try:
            attendre(pilote, expected_conditions.text_to_be_present_in_element((By.ID, "basesCATTELECHARGEMENT"),
                                                                              "Transfert.kal"))
        except TimeoutException:
            erreurs.append(f"bases transférées: {pilote.find_element(By.ID, 'listeBases').text!r}")
        recus = glob.glob(os.path.join(racine, "**", "Telechargement", "**", "Transfert.kal"), recursive=True)
        verifier(len(recus) == 1, f"base transférée sous TELECHARGEMENT: {recus}", erreurs)
    pilote.save_screenshot(os.path.join(sortie, "console_autres_bases.png"))
    pilote.find_element(By.ID, "onglet0").click()
    pilote.find_element(By.ID, "mettreEnService").click()
    etat_base("En service", "la base remise en service")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    programme, controleur_programme, sortie = sys.argv[1:]
    debut = time.monotonic()
    fin = debut + BORNE
    erreurs = []
    with tempfile.TemporaryDirectory() as racine:
        env = bec.environnement(racine)
        processus = []
        pilote = None
        try:
            if bec.lancer_controleur(controleur_programme, racine, env, fin, processus) is None:
                raise AssertionError("KsControleur n'a pas démarré")
            port = port_libre()
            allumer_console(racine, port)
            port_serveur = bec.lancer_serveur(programme, env, fin, processus)
            if port_serveur is None:
                raise AssertionError("KsServeur n'a pas démarré")
            if not attendre_base_utilisateurs(port, fin):
                raise AssertionError("la console n'a jamais accepté SPR")
            verifier(connexion(port, "SPR", "pas le bon") == 401, "connexion avec un mauvais mot de passe", erreurs)
            historique_zeep(port, erreurs)
            etat_zeep(port, racine, erreurs)
            sauvegardes_zeep(port, erreurs)
            securite_zeep(port, erreurs)
            fichiers_zeep(port, racine, erreurs)
            reglages_zeep(port, erreurs)
            wire, _, _ = bec.client_en_service(port_serveur, fin)
            try:
                bec.loguer_spr(wire, erreurs, "client du fil")
                ident_client = clients_zeep(port, wire, erreurs)
                with tempfile.TemporaryDirectory() as profil:
                    pilote = navigateur(profil)
                    try:
                        essayer(pilote, port, sortie, wire, ident_client, erreurs, racine)
                    finally:
                        pilote.quit()
            finally:
                wire.fermer()
            infos_serveur_zeep(port, erreurs)
            journal = client_zeep(port, erreurs).bind("KSAdminServeur", "PortHistoriqueAdministration")
            extrait = journal.GetJournal(["HIST"], 0) or ""
            verifier(ident_client is None or "Déconnexion de l'utilisateur" in extrait,
                     f"journal sans la déconnexion: {extrait[-400:]!r}", erreurs)
            arreter_par_zeep(port, processus[1], fin, erreurs)
            bec.arreter(processus[0], "KsControleur", fin, erreurs)
        except (AssertionError, TimeoutException, OSError) as e:
            erreurs.append(f"{type(e).__name__}: {e}")
        finally:
            bec.tuer_restants(processus)
    return bec.bilan(erreurs, debut)


if __name__ == "__main__":
    sys.exit(main())
