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
- a user of the planning's "Modification" profile, added on the controller, logs in through
  KsServeur and loads the base; his copy in the base is the one whose entries load a group's
  rights. In his name, from the office's space, the web-space server creates a course (its subject
  made from its label) and moves it: each report names the course, the move is written to the
  base's file and the user's client receives the course's change; an entry of kind 8 in his name answers "Type de saisie non connue !";
- the stored parameters file of a user, put beside the base, comes back whole in the answer of
  DemandeParametresUtilisateur, and a user with none gets an empty stream;
- a student made by SPR through the student service gets a CAS login from the web-space server:
  the user's client receives the change of the base's authentication rows carrying that login;
  the web user's CAS login, set through his copy in the base, reaches the controller's users
  base file;
- a client logged in as SPR that declared nothing calls the same operation: refused with
  "Droits insuffisants", no report;
- SIGTERM ends both programs with 0.
Bounded to 100 s; fails with what went wrong.
"""
import json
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
ISERVICE_ELEVE = uuid.UUID("C5C4A63A-79CB-4F2A-A4AC-56FDD62504F7")
# The ranks of ModifierIdentifiantCAS and DemandeParametresUtilisateur in IServiceDuruvOvo.
RANG_CAS, RANG_PARAMETRES = 1, 2
# A login's comparison mode (without case).
MODE_SANS_CASSE = 1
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


def ordre(client, classe, accepte, fin):
    """The first order of `classe` the server sent on its own whose body `accepte`, taken from what
    the client kept; None when none came before `fin`."""
    while True:
        for i, (nom, corps) in enumerate(client.ordres_recus):
            if nom.upper() == classe.upper() and accepte(corps):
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


# The profile "Modification" of a new users base (see bout_en_bout_controleur.py).
NUMERO_GROUPE_MODIFICATION = 2
LOGIN_WEB, MOT_DE_PASSE_WEB = "secretariat", "Mot-de-passe du web 2026"


def ajouter_utilisateur_web(port_controleur):
    """A user of the "Modification" profile on the planning, added through the controller."""
    administrateur = ks.ClientKs("127.0.0.1", port_controleur)
    try:
        administrateur.loguer("", "", "SPR", bec.MOT_DE_PASSE_SPR, ks.DEMANDE_MODIF)
        numero = administrateur.creer_utilisateur(LOGIN_WEB, "Secrétariat", "Web")
        administrateur.modifier_mot_de_passe(numero, MOT_DE_PASSE_WEB)
        administrateur.affecter(bec.NUMERO_PLANNING, numero, NUMERO_GROUPE_MODIFICATION)
    finally:
        administrateur.fermer()


def json_du_rapport(corps):
    """The report's JSON object carried by a notification's body; None when there is none."""
    for codage in ("utf-8", "utf-16-le"):
        debut = corps.find('{"Reponse"'.encode(codage))
        if debut < 0:
            continue
        texte = corps[debut:].decode(codage, errors="replace")
        try:
            return json.JSONDecoder().raw_decode(texte)[0]
        except ValueError:
            return None
    return None


def saisie(client, services, numero, espace, copie, donnees, fin):
    """One entry of the office's space (course kind 5) by user copy `copie`: its report's JSON."""
    texte = json.dumps({"_Signature_": {}, "InfosSaisie": {"Saisie": 5, "Espace": espace,
                                                          "Utilisateur": {"G": 6, "N": str(copie)}},
                        "donnees": donnees}, ensure_ascii=False)
    traiter(client, services, numero, texte)
    corps = rapport(client, '{"Reponse"', min(fin, time.monotonic() + 10))
    return None if corps is None else json_du_rapport(corps)


def scenario(programme, controleur_programme, racine, env, fin, processus, clients, erreurs):
    ports = bec.demarrer(programme, controleur_programme, racine, env, fin, processus)
    if ports is None:
        erreurs.append("démarrage")
        return
    port_controleur, port = ports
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
    mouvement_de_cours(web, services, port, port_controleur, fichier_base, racine, fin, clients, erreurs)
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


def mouvement_de_cours(web, services, port, port_controleur, fichier_base, racine, fin, clients, erreurs):
    """A course made and moved from the office's space; the user's own client told of the move."""
    ajouter_utilisateur_web(port_controleur)
    utilisateur = ks.ClientKs("127.0.0.1", port)
    clients.append(utilisateur)
    statut = utilisateur.loguer("", "", LOGIN_WEB, MOT_DE_PASSE_WEB, ks.DEMANDE_MODIF)
    bec.verifier(statut == ks.AUTORISE_MODIF, f"login de l'utilisateur du web: statut {statut}", erreurs)
    utilisateur.telecharger_base_publiee()
    # His copy: the only one whose entry loads a group's rights (an unknown kind of course entry
    # is then refused without a critical error).
    copie = None
    for numero in range(1, 16):
        r = saisie(web, services, 3000 + numero, 7, numero, {"genreSaisie": 12}, fin)
        if r is not None and r.get("Erreur_Saisie") and "Erreur_Critique" not in r:
            copie = numero
            break
    bec.verifier(copie is not None, "copie de l'utilisateur du web introuvable", erreurs)
    if copie is None:
        return
    domaine = {"_T": 8, "V": "[1..10]"}
    cree = saisie(web, services, 3100, 7, copie,
                  {"genreSaisie": 8, "domaine": domaine, "matiere": {"L": "Chimie"}, "listeRessources": [],
                   "place": 3, "duree": 2, "etatCours": 3}, fin)
    cours = (cree or {}).get("Reponse", {}).get("Cours", {}).get("N")
    bec.verifier(cours is not None and "Erreur_Saisie" not in cree, f"création du cours: {cree}", erreurs)
    if cours is None:
        return
    # What the creation told the user's client, then only the move.
    utilisateur.ordre_recu("TNotificationsReseau", 2.0)
    time.sleep(0.5)
    while utilisateur.ordre_recu("TNotificationsReseau", 0.2) is not None:
        utilisateur.ordres_recus.clear()
    with open(fichier_base, "rb") as f:
        avant = f.read()
    deplace = saisie(web, services, 3200, 7, copie,
                     {"genreSaisie": 7, "domaine": domaine, "cours": {"N": cours}, "domaineAffichage": domaine,
                      "place": 8, "duree": 2}, fin)
    bec.verifier(deplace is not None and "Erreur_Saisie" not in deplace and
                 deplace.get("Reponse", {}).get("Cours", {}).get("N") is not None,
                 f"déplacement du cours: {deplace}", erreurs)
    notification = utilisateur.ordre_recu("TNotificationsReseau", max(1.0, min(10.0, fin - time.monotonic())))
    bec.verifier(notification is not None and b"COURS" in notification.upper(),
                 f"notification du déplacement: {notification}", erreurs)
    with open(fichier_base, "rb") as f:
        bec.verifier(f.read() != avant, "déplacement absent du fichier de la base", erreurs)
    inconnue = {"_Signature_": {}, "InfosSaisie": {"Saisie": 8, "Espace": 7, "Utilisateur": {"G": 6, "N": str(copie)}},
                "donnees": {}}
    traiter(web, services, 3300, json.dumps(inconnue))
    corps = rapport(web, '{"Reponse"', min(fin, time.monotonic() + 10))
    r = None if corps is None else json_du_rapport(corps)
    bec.verifier(r == {"Reponse": {}, "Erreur_Saisie": True,
                       "Erreur_Critique": {"G": 1, "L": "Type de saisie non connue !"}},
                 f"rapport d'une saisie de genre 8: {r}", erreurs)
    parametres_utilisateur(web, services, fichier_base, fin, erreurs)
    identifiant_cas(web, utilisateur, services, fin, erreurs)
    identifiant_cas_utilisateur(web, services, copie, racine, fin, erreurs)


def fichiers_avec(racine, texte):
    """The files under `racine` that hold `texte` (UTF-8 or UTF-16)."""
    formes = (texte.encode("utf-8"), texte.encode("utf-16-le"))
    trouves = []
    for dossier, _, noms in os.walk(racine):
        for nom in noms:
            chemin = os.path.join(dossier, nom)
            try:
                with open(chemin, "rb") as f:
                    contenu = f.read()
            except OSError:
                continue
            if any(forme in contenu for forme in formes):
                trouves.append(chemin)
    return trouves


def identifiant_cas_utilisateur(web, services, copie, racine, fin, erreurs):
    """The web user's CAS login, set through his copy: it reaches the users base."""
    cas = "secretariat.cas.2026"
    bec.verifier(not fichiers_avec(racine, cas), "identifiant CAS présent avant d'être donné", erreurs)
    bloc = ks.valeur_brouillee(cas)
    login = bloc.hex().upper() + struct.pack("<I", MODE_SANS_CASSE).hex().upper()
    web.appeler(services, ISERVICE_DURUV_OVO, RANG_CAS,
                ks.chaine(json.dumps({"Utilisateur": {"G": 6, "N": str(copie)}, "IdentifiantCAS": login})))
    limite = min(fin, time.monotonic() + 10)
    while not fichiers_avec(racine, cas) and time.monotonic() < limite:
        time.sleep(0.2)
    trouves = fichiers_avec(racine, cas)
    bec.verifier(any(".profils" in os.path.basename(f) for f in trouves),
                 f"identifiant CAS absent de la base des utilisateurs du contrôleur: {trouves}", erreurs)


def parametres_utilisateur(web, services, fichier_base, fin, erreurs):
    """A user's stored parameters, as DemandeParametresUtilisateur answers them."""
    ident = 0x4D2
    dossier = os.path.join(os.path.dirname(fichier_base),
                           os.path.splitext(os.path.basename(fichier_base))[0].strip(), "UTILISATEURS")
    os.makedirs(dossier, exist_ok=True)
    contenu = "réglages de l'utilisateur 1234 du web".encode("utf-8")
    with open(os.path.join(dossier, f"00_{ident:08x}_00.util"), "wb") as f:
        f.write(contenu)
    for numero, utilisateur, attendu in ((4001, ident, contenu), (4002, ident + 1, b"")):
        web.ordres_recus.clear()
        web.appeler(services, ISERVICE_DURUV_OVO, RANG_PARAMETRES, struct.pack("<iIII", -5, 7, numero, utilisateur))
        entete = struct.pack("<iII", -5, 7, numero)
        # The answer goes straight to the web-space server, as a service invocation.
        corps = ordre(web, "TOrdreInvocationService", lambda c: entete in c, min(fin, time.monotonic() + 10))
        bec.verifier(corps is not None,
                     f"réponse de DemandeParametresUtilisateur {numero}: {corps}", erreurs)
        if corps is not None and attendu:
            bec.verifier(attendu in corps, f"paramètres absents de la réponse: {corps}", erreurs)
        if corps is not None and not attendu:
            bec.verifier(contenu not in corps, f"paramètres d'un autre dans la réponse: {corps}", erreurs)


def logins_en_clair(corps):
    """The clear texts of the scrambled blocks of one login area (20 bytes, after their length) a
    body carries."""
    textes = []
    debut = corps.find(struct.pack("<i", 20))
    while debut >= 0:
        bloc = corps[debut + 4:debut + 24]
        if len(bloc) == 20:
            generateur = ks._GenerateurBrouillage(bloc[:4])
            clair = bytearray()
            for i in range(4, 20, 2):
                mot = generateur.suivant()
                clair += bytes([bloc[i] ^ (mot & 0xFF), bloc[i + 1] ^ (mot >> 8)])
            if 1 <= clair[-1] <= 16:
                textes.append(bytes(clair[:-clair[-1]]).decode("utf-8", errors="replace"))
        debut = corps.find(struct.pack("<i", 20), debut + 1)
    return textes


def identifiant_cas(web, utilisateur, services, fin, erreurs):
    """A student made by SPR, then his CAS login set by the web-space server."""
    eleve = web.appeler(services, ISERVICE_ELEVE, 0,
                        ks.chaine("Martin") + ks.chaine("Léa") + struct.pack("<d", 40000.0) + bytes([0]))
    bec.verifier(len(eleve) == 4, f"élève créé: {eleve}", erreurs)
    if len(eleve) != 4:
        return
    (numero,) = struct.unpack("<I", eleve)
    bloc = ks.valeur_brouillee("lea.martin")
    login = bloc.hex().upper() + struct.pack("<I", MODE_SANS_CASSE).hex().upper()
    texte = json.dumps({"Utilisateur": {"G": 2, "N": str(numero)}, "IdentifiantCAS": login})
    web.appeler(services, ISERVICE_DURUV_OVO, RANG_CAS, ks.chaine(texte))
    # The base keeps logins scrambled again, in its authentication rows.
    corps = ordre(utilisateur, "TNotificationsReseau",
                  lambda c: b"AUTHENTIFIANT" in c.upper() and "lea.martin" in logins_en_clair(c),
                  min(fin, time.monotonic() + 10))
    bec.verifier(corps is not None,
                 f"identifiant CAS de l'élève absent de la base: {corps}", erreurs)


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
