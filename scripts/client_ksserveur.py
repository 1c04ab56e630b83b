#!/usr/bin/env python3
"""A client of KsServeur's TCP listening written from the wire alone (no code of the program).

What it speaks:
- frames: version 1, format 1 (zlib data), a 32-bit data size, the data; the data inflates to a
  message: version, format 0, order id, the exchange record (connection ident, kind of
  recipient), the parameters' length and the parameters; order id 0 is the heartbeat;
- the connection's idents (CM_ENVOYER_IDENT_CONNEXION: local, direct, data server,
  controller), the long processing (CM_ENVOYER_TRAITEMENT_LONG answered by
  CM_REPONDRE_TRAITEMENT_LONG);
- network orders (CM_ENVOYER_OrdreReseau: the 277-byte header, then the order: the answer flag,
  its class name and its fields, strings as a 32-bit byte count and UTF-8) and their answers
  (CM_REPONDRE_OrdreReseau: the 262-byte header, then the class name and the answer fields);
- remote service calls: a TOrdreInvocationService carrying the call block (the key of the proxy
  list, the service's GUID, the method's rank in its interface, the parameters, the annex data)
  and answered with the answer block (payload length, 0 result or 1 exception, the payload);
- the login, relayed by the data server to its controller: identification (a 16-byte challenge
  of 16 distinct positions, enciphered under the key of the two logins), authentication (the
  controller's 16 bytes, deciphered under the key of the logins and passwords, placed at the
  challenge's positions in 48 random bytes), the session key in the answer, then the log-in with
  the status asked, every frame enciphered from then on both ways;
- the session cipher: AES-128-CBC with PKCS #5 padding under the MD5 of the key text's UTF-8
  bytes, in a block of the random vector, the MD5 of the clear bytes, the block's size and the
  clear size; an enciphered frame (format 2) carries a whole zlib frame so enciphered.

    client_ksserveur.py <port>           # asks the published base once and prints what it got
    client_ksserveur.py <port> --login SPR [--mot-de-passe-fichier <file>]
                                         # logs in (the password asked, or read from a file only
                                         # its owner may read), downloads the published base and
                                         # prints its size and SHA-256 digest
    client_ksserveur.py --banc <port>    # runs the benchmark's commands read on its input

Logged in to the controller itself (its port), it also calls the users-base services (a user made,
its password set, a profile given on a data server), whose login and password travel as
scrambled values (4 random seed bytes, then the UTF-8 text padded as PKCS #7 to a multiple of 16,
XORed with the keystream of the scrambler keyed by the seed).

In --banc mode each line "appels N" makes N calls of the proxy fetch (one parameter), and
"longs N" N long-processing round trips (started and stopped in turns); each is answered
"ok N" once done, "erreur <text>" on a failure; the end of the input ends it. "fermetures N"
connects N other clients, then makes N round trips, one of the others closing before each;
"sansfermetures N" the same, the others closing after the round trips: both answered "ok N <the
longest round trip in us>".

Every integer is little-endian; GUIDs travel as their three first fields little-endian, then
their last eight bytes.
"""
import getpass
import hashlib
import os
import random
import stat
import socket
import struct
import sys
import time
import uuid
import zlib

from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

CM_ENVOYER_ORDRE_RESEAU = 0x70003
CM_REPONDRE_ORDRE_RESEAU = 0x70004
CM_DECONNEXION = 0xA0001
CM_ENVOYER_TRAITEMENT_LONG = 0xC0001
CM_REPONDRE_TRAITEMENT_LONG = 0xC0002
CM_ENVOYER_IDENT_CONNEXION = 0x110002

GE_UNIQUE = 2
TAILLE_MAX_DONNEES = 209715200

# The key of the server-level list of services, and the services reached through it.
CLEF_LISTE_PROXIES_SERVEUR = uuid.UUID("1776CAEA-EAFE-41E1-B08C-067413C03608")
ISERVICE_BASE_PUBLIEE = uuid.UUID("9089A08D-1B74-46F8-962F-2436F9467656")
ISERVICE_GESTION_PROXIES = uuid.UUID("0EC02013-FAA4-4916-BCD2-556B43D6F34E")
ISERVICE_INFOS_FICHIERS_SERVEUR = uuid.UUID("E775CADA-A651-4FC4-859D-2ACA00EF51E3")
ISERVICE_SYSTEME_FICHIERS = uuid.UUID("6B0E5C2A-1F7D-4C8E-9A34-5D2B7E80C1F6")
INOTIF_SYSTEME_FICHIERS = uuid.UUID("A9D3F1B4-62C0-4E7A-8B15-C4E07D93A2F8")
# The special authorisations of the server-files service's methods (the remote file system's too).
AUTORISATIONS_FICHIERS_SERVEUR = 12
# The kinds of client a proxy-list fetch speaks for: every one.
TOUS_TYPES_DE_CLIENT = 0x7FFFFFFF
# The first three ranks of every interface are its reference counting and query.
PREMIER_RANG_METHODE = 3
# The data server's diffusion party: a client's orders to the server go there.
INTERLOCUTEUR_DIFFUSION = 1
# A call allowed before any login.
AUTORISATION_AVANT_LOGIN = 256
# The controller's users-base party: the login orders go there (the data server relays them), and
# the users-base services, under their key.
INTERLOCUTEUR_CONTROLEUR = 8
CLEF_SERVICES_BASE_UTILISATEURS = uuid.UUID("3C0F8B52-6E1D-4A97-B2C4-58D9E07A1F36")
ISERVICE_UTILISATEUR = uuid.UUID("962FC43B-DBEB-4C81-901F-C9CC16B65FCD")
ISERVICE_AFFECTATION_UTILISATEUR = uuid.UUID("E3CDC6F0-A353-407A-95AA-6873B5932B80")
ISERVICE_SERVEUR_DONNEES = uuid.UUID("705B359B-1A60-467D-8D28-F30FE296FF84")
GENRE_UTILISATEUR_STANDARD = 4

# The statuses a connection asks for or is granted.
AUTORISE_MODIF, AUTORISE_MODIF_RESTREINTE, AUTORISE_CONSULT = 0, 1, 2
DEMANDE_MODIF, DEMANDE_MODIF_RESTREINTE, DEMANDE_CONSULT, NON_AUTORISE, DEMANDE_INVITE = 3, 4, 5, 6, 7
LOGIN_OK = 0
MOT_DE_PASSE_INCORRECT = 2

# The fixed characters of the credential key texts (both ends of a link use the same).
MARQUEUR_CLE = "\x02"
SEPARATEUR_CLE = "\x1f"
SEPARATEUR_SECONDAIRE_CLE = "\x1e"
TAILLE_ENTETE_CHIFFREMENT = 40
TAILLE_BLOC_SESSION = 122


class ErreurProtocole(Exception):
    pass


class ExceptionDistante(Exception):
    """An exception the server raised for a call: its class and its message."""

    def __init__(self, classe, message):
        super().__init__(f"{classe}: {message}")
        self.classe = classe
        self.message = message


def chaine(texte):
    octets = texte.encode("utf-8")
    return struct.pack("<i", len(octets)) + octets


def chaine_courte(texte, capacite):
    """A fixed-capacity string: its length (16 bits), then `capacite` UTF-16 characters."""
    unites = texte.encode("utf-16-le")
    if len(unites) // 2 > capacite:
        raise ValueError("texte trop long")
    return struct.pack("<H", len(unites) // 2) + unites + b"\0" * (2 * capacite - len(unites))


class Chiffreur:
    """The link's cipher under one key text."""

    def __init__(self, texte):
        self.cle = hashlib.md5(texte.encode("utf-8")).digest()

    @staticmethod
    def taille_apres_chiffrement(n):
        return (n | 15) + 1 + TAILLE_ENTETE_CHIFFREMENT

    def chiffrer(self, clair):
        vecteur = os.urandom(16)
        remplisseur = padding.PKCS7(128).padder()
        complet = remplisseur.update(clair) + remplisseur.finalize()
        chiffreur = Cipher(algorithms.AES(self.cle), modes.CBC(vecteur)).encryptor()
        chiffre = chiffreur.update(complet) + chiffreur.finalize()
        entete = vecteur + hashlib.md5(clair).digest() + struct.pack("<ii", TAILLE_ENTETE_CHIFFREMENT + len(chiffre),
                                                                      len(clair))
        return entete + chiffre

    def dechiffrer(self, bloc, taille=None):
        """The clear bytes of a block, or None when it does not decipher (or is not `taille` long)."""
        if len(bloc) < TAILLE_ENTETE_CHIFFREMENT:
            return None
        total, n = struct.unpack_from("<ii", bloc, 32)
        if total != len(bloc) or n < 0 or self.taille_apres_chiffrement(n) != total or (taille is not None and n != taille):
            return None
        dechiffreur = Cipher(algorithms.AES(self.cle), modes.CBC(bloc[:16])).decryptor()
        complet = dechiffreur.update(bloc[TAILLE_ENTETE_CHIFFREMENT:]) + dechiffreur.finalize()
        try:
            enleveur = padding.PKCS7(128).unpadder()
            clair = enleveur.update(complet) + enleveur.finalize()
        except ValueError:
            return None
        if len(clair) != n or hashlib.md5(clair).digest() != bloc[16:32]:
            return None
        return clair


def texte_cle_logins(login, login_etendu):
    milieu = (login + SEPARATEUR_CLE + login_etendu).lower().encode("ascii", "replace").decode("ascii")
    return MARQUEUR_CLE + milieu + MARQUEUR_CLE


def texte_cle_identifiants(login, mot_de_passe, login_etendu, mot_de_passe_etendu):
    return (MARQUEUR_CLE + login + SEPARATEUR_SECONDAIRE_CLE + mot_de_passe + SEPARATEUR_CLE + login_etendu +
            SEPARATEUR_SECONDAIRE_CLE + mot_de_passe_etendu + MARQUEUR_CLE)


def challenge_login(aleatoire):
    """16 bytes whose low five bits are 16 distinct positions of 0..31, the high three random."""
    masque = 0
    octets = bytearray()
    for i in range(16):
        k = aleatoire.randrange(32 - i)
        position = 0
        while True:
            if masque & (1 << position):
                k += 1
            if position >= k:
                break
            position += 1
        masque |= 1 << k
        octets.append(k + (aleatoire.randrange(256) & ~31))
    return bytes(octets)


def _rotation16(mot, decalage):
    return ((mot << decalage) | (mot >> (16 - decalage))) & 0xFFFF


class _GenerateurBrouillage:
    """The scrambler's keystream, keyed by the block's seed, 16 bits at a time."""

    def __init__(self, cle):
        r = [0x9E37, 0x79B9, 0x7F4A, 0x7C15]
        for octet in cle:
            for i in range(4):
                r[i] = (_rotation16((r[i] ^ (octet + 0x3D * i)) & 0xFFFF, 5) + r[(i + 1) & 3] * 0x9D) & 0xFFFF
        if not any(r):
            r[0] = 1
        self.r = r
        for _ in range(16):
            self._etape()
        self.table = [self._etape() for _ in range(64)]
        self.choix = self._etape()

    def _etape(self):
        r = self.r
        t = (r[0] ^ (r[0] << 5)) & 0xFFFF
        r[0], r[1], r[2] = r[1], r[2], r[3]
        r[3] = (r[3] ^ (r[3] >> 1) ^ t ^ (t >> 3)) & 0xFFFF
        return r[3]

    def suivant(self):
        place = self.choix & 63
        mot = self.table[place]
        self.table[place] = self._etape()
        self.choix = (_rotation16(self.choix ^ mot, 7) + 0x6D2B) & 0xFFFF
        return mot


def valeur_brouillee(texte):
    """The scrambled block of a login or a password (a fresh seed each time)."""
    clair = texte.strip().encode("utf-8")
    zone = (len(clair) | 15) + 1
    graine = os.urandom(4)
    donnees = clair + bytes([zone - len(clair)]) * (zone - len(clair))
    generateur = _GenerateurBrouillage(graine)
    brouille = bytearray()
    for i in range(0, zone, 2):
        mot = generateur.suivant()
        brouille += bytes([donnees[i] ^ (mot & 0xFF), donnees[i + 1] ^ (mot >> 8)])
    return graine + bytes(brouille)


def valeur_chiffree(texte, mode):
    """A login's or a password's record as a call carries it: the block (its length, then its
    bytes), then the comparison mode."""
    bloc = valeur_brouillee(texte)
    return struct.pack("<i", len(bloc)) + bloc + struct.pack("<I", mode)


def tableau(octets):
    return struct.pack("<I", len(octets)) + octets


class ErreurLogin(Exception):
    """A login the controller refused: its result."""

    def __init__(self, etape, resultat):
        super().__init__(f"{etape}: résultat {resultat}")
        self.etape = etape
        self.resultat = resultat


class Lecteur:
    def __init__(self, octets):
        self.octets = octets
        self.position = 0

    def prendre(self, n):
        if n < 0 or self.position + n > len(self.octets):
            raise ErreurProtocole("bloc tronqué")
        morceau = self.octets[self.position:self.position + n]
        self.position += n
        return morceau

    def entier(self):
        return struct.unpack("<i", self.prendre(4))[0]

    def chaine(self):
        return self.prendre(self.entier()).decode("utf-8")

    def chaine_courte(self, capacite):
        (longueur,) = struct.unpack("<H", self.prendre(2))
        unites = self.prendre(2 * capacite)
        if longueur > capacite:
            raise ErreurProtocole("chaîne courte trop longue")
        return unites[:2 * longueur].decode("utf-16-le")

    def reste(self):
        return len(self.octets) - self.position

    def octet(self):
        return self.prendre(1)[0]

    def cardinal(self):
        return struct.unpack("<I", self.prendre(4))[0]

    def tableau(self):
        return self.prendre(self.cardinal())


def champs_appel(cle, service, rang, parametres=b""):
    """The fields of the remote call (TOrdreInvocationService) of the method of rank `rang`."""
    bloc = (cle.bytes_le + service.bytes_le +
            struct.pack("<iii", PREMIER_RANG_METHODE + rang, len(parametres), 0) + parametres)
    return struct.pack("<i", len(bloc)) + bloc


def trame(ordre, ident, parametres=b"", genre=GE_UNIQUE):
    message = struct.pack("<BBIiBi", 1, 0, ordre, ident, genre, len(parametres)) + parametres
    donnees = zlib.compress(message)
    return struct.pack("<BBi", 1, 1, len(donnees)) + donnees


class ClientKs:
    """One connection to the server. Its calls wait for their answer (one at a time)."""

    def __init__(self, hote, port, delai=10.0, source=None):
        """`source`: the local address to connect from (a loopback one stands for another machine)."""
        self.socket = socket.create_connection((hote, port), timeout=delai,
                                               source_address=(source, 0) if source else None)
        self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.delai = delai
        self.tampon = bytearray()
        self.ident = 0
        self.idents = None
        # The session's cipher once logged in (both ways), and the status granted.
        self.session = None
        self.statut = NON_AUTORISE
        self.deconnexions = []
        # The network orders the server sent on its own (notifications...): (class name, body).
        self.ordres_recus = []
        # The idents come first: the connection's own is the one its orders name.
        self.attendre(lambda o, p: o == CM_ENVOYER_IDENT_CONNEXION)

    def fermer(self):
        self.socket.close()

    # --- frames

    def envoyer(self, ordre, parametres=b"", genre=GE_UNIQUE, clair=False):
        """Sends one message; `clair`: not enciphered even once logged in."""
        octets = trame(ordre, self.ident, parametres, genre)
        if self.session and not clair:
            bloc = self.session.chiffrer(octets)
            octets = struct.pack("<BBi", 1, 2, len(bloc)) + bloc
        self.socket.sendall(octets)

    def _lire_trame(self):
        while True:
            if len(self.tampon) >= 6:
                version, format_, taille = struct.unpack_from("<BBi", self.tampon)
                if version != 1 or format_ > 2 or taille < 0 or taille > TAILLE_MAX_DONNEES:
                    raise ErreurProtocole(f"trame refusée (version {version}, format {format_}, taille {taille})")
                if len(self.tampon) >= 6 + taille:
                    donnees = bytes(self.tampon[6:6 + taille])
                    del self.tampon[:6 + taille]
                    if format_ < 2:
                        return donnees
                    # An enciphered frame: a whole zlib frame inside.
                    clair = self.session.dechiffrer(donnees) if self.session else None
                    if clair is None or len(clair) < 6:
                        raise ErreurProtocole("trame chiffrée illisible")
                    (interieure,) = struct.unpack_from("<i", clair, 2)
                    if interieure < 0 or 6 + interieure > len(clair):
                        raise ErreurProtocole("trame chiffrée tronquée")
                    return clair[6:6 + interieure]
            recus = self.socket.recv(1 << 16)
            if not recus:
                raise ErreurProtocole("connexion fermée par le serveur")
            self.tampon += recus

    def recevoir(self):
        """The next message that is not a heartbeat: (order id, parameters)."""
        while True:
            message = zlib.decompress(self._lire_trame())
            if len(message) < 15:
                raise ErreurProtocole("message tronqué")
            _, _, ordre, _, _, longueur = struct.unpack_from("<BBIiBi", message)
            parametres = message[15:15 + longueur]
            if len(parametres) != longueur:
                raise ErreurProtocole("paramètres tronqués")
            if ordre == 0:
                continue
            self._noter(ordre, parametres)
            return ordre, parametres

    def _noter(self, ordre, parametres):
        if ordre == CM_ENVOYER_IDENT_CONNEXION and len(parametres) in (8, 16):
            idents = struct.unpack(f"<{len(parametres) // 4}i", parametres)
            self.idents = idents
            self.ident = idents[1]
        elif ordre == CM_DECONNEXION and len(parametres) == 16:
            self.deconnexions.append(parametres[0])
        elif ordre == CM_ENVOYER_ORDRE_RESEAU and len(parametres) >= 277:
            lecteur = Lecteur(parametres)
            lecteur.prendre(7)
            nom = lecteur.chaine_courte(128)
            lecteur.prendre(8)
            self.ordres_recus.append((nom, lecteur.prendre(lecteur.cardinal())))

    def attendre(self, accepte):
        while True:
            ordre, parametres = self.recevoir()
            if accepte(ordre, parametres):
                return ordre, parametres

    def ordre_recu(self, nom, delai):
        """The body of the first order of class `nom` the server sent on its own, waited for up to
        `delai` seconds; None when none came."""
        fin = time.monotonic() + delai
        while True:
            for classe, corps in self.ordres_recus:
                if classe.upper() == nom.upper():
                    return corps
            reste = fin - time.monotonic()
            if reste <= 0:
                return None
            self.socket.settimeout(reste)
            try:
                self.recevoir()
            except socket.timeout:
                return None
            finally:
                self.socket.settimeout(self.delai)

    # --- long processing: the round trip the server answers itself

    def traitement_long(self, actif, texte=""):
        self.envoyer(CM_ENVOYER_TRAITEMENT_LONG, bytes([1 if actif else 0]) + chaine_courte(texte, 200))
        _, parametres = self.attendre(lambda o, p: o == CM_REPONDRE_TRAITEMENT_LONG)
        return parametres == b"\x01"

    # --- network orders

    def envoyer_ordre_reseau(self, nom, champs, autorisations=0, interlocuteur=INTERLOCUTEUR_DIFFUSION,
                             genre=GE_UNIQUE, clair=False):
        """Sends the order of class `nom` with its request fields, addressed to `genre`, without
        waiting for its answer."""
        corps = b"\x01" + chaine(nom) + champs
        entete = (struct.pack("<BBiB", 1, 0, self.ident, genre) + chaine_courte(nom, 128) +
                  struct.pack("<iiI", autorisations, interlocuteur, len(corps)))
        assert len(entete) == 277
        self.envoyer(CM_ENVOYER_ORDRE_RESEAU, entete + corps, genre, clair)

    def lire_reponse(self):
        """The next answer to a network order: (class, fields); ExceptionDistante for an exception."""
        _, parametres = self.attendre(lambda o, p: o == CM_REPONDRE_ORDRE_RESEAU)
        lecteur = Lecteur(parametres)
        lecteur.chaine_courte(128)
        longueur = struct.unpack("<I", lecteur.prendre(4))[0]
        reponse = Lecteur(lecteur.prendre(longueur))
        classe = reponse.chaine()
        # The class names come back as the registry keeps them: in upper case.
        if classe.upper() == "TORDREDECLENCHEREXCEPTION":
            # Its result (none), then the exception: its class, then its message.
            reponse.chaine()
            raise ExceptionDistante(reponse.chaine(), reponse.chaine())
        return classe, reponse

    def ordre_reseau(self, nom, champs, autorisations=0, interlocuteur=INTERLOCUTEUR_DIFFUSION, clair=False):
        """Sends the order of class `nom` with its request fields; its answer: (class, fields)."""
        self.envoyer_ordre_reseau(nom, champs, autorisations, interlocuteur, clair=clair)
        return self.lire_reponse()

    def appeler(self, cle, service, rang, parametres=b"", autorisations=0, interlocuteur=INTERLOCUTEUR_DIFFUSION):
        """Calls the method of rank `rang` (counted from the interface's first own method)."""
        classe, reponse = self.ordre_reseau("TOrdreInvocationService", champs_appel(cle, service, rang, parametres),
                                            autorisations, interlocuteur)
        if classe.upper() != "TORDREINVOCATIONSERVICE":
            raise ErreurProtocole(f"réponse inattendue {classe}")
        if reponse.chaine().upper() != "NIL":
            raise ErreurProtocole("résultat inattendu")
        reponse = Lecteur(reponse.prendre(reponse.entier()))
        if reponse.reste() < 8:
            raise ErreurProtocole("bloc de réponse trop court")
        longueur, drapeau = struct.unpack("<iB", reponse.prendre(5))
        reponse.prendre(3)
        if drapeau not in (0, 1) or reponse.reste() != longueur:
            raise ErreurProtocole("bloc de réponse mal formé")
        charge = reponse.prendre(longueur)
        if drapeau == 1:
            exception = Lecteur(charge)
            raise ExceptionDistante(exception.chaine(), exception.chaine())
        return charge

    # --- the login, relayed to the controller

    def loguer(self, login, mot_de_passe, login_etendu="", mot_de_passe_etendu="", statut=DEMANDE_MODIF,
               aleatoire=None):
        """Logs in: the status granted; ErreurLogin with the result of the step refused."""
        aleatoire = aleatoire or random.SystemRandom()
        premier = Chiffreur(texte_cle_logins(login, login_etendu))
        challenge = challenge_login(aleatoire)
        _, reponse = self.ordre_reseau("TDemanderIdentification", bytes([0]) + tableau(premier.chiffrer(challenge)),
                                       interlocuteur=INTERLOCUTEUR_CONTROLEUR)
        reponse.chaine()  # the result object
        reponse.octet()  # kind of user
        for _ in range(6):  # user idents, comparison modes
            reponse.cardinal()
        resultat = reponse.octet()
        preuve = reponse.tableau()
        if resultat != LOGIN_OK:
            raise ErreurLogin("identification", resultat)
        second = Chiffreur(texte_cle_identifiants(login, mot_de_passe, login_etendu, mot_de_passe_etendu))
        valeur = (second.dechiffrer(preuve, 16) if preuve else None) or bytes(16)
        bloc = bytearray(os.urandom(32))
        for i in range(16):
            bloc[challenge[i] & 31] = valeur[i]
        bloc += os.urandom(16)
        _, reponse = self.ordre_reseau("TDemanderAuthentification", tableau(second.chiffrer(bytes(bloc))),
                                       interlocuteur=INTERLOCUTEUR_CONTROLEUR)
        reponse.chaine()
        reponse.prendre(32)
        resultat = reponse.octet()
        reponse.octet()
        reponse.cardinal()
        reponse.cardinal()
        reponse.chaine()
        bloc_session = reponse.tableau()
        if resultat != LOGIN_OK:
            raise ErreurLogin("authentification", resultat)
        session = second.dechiffrer(bloc_session, TAILLE_BLOC_SESSION) if bloc_session else None
        if session is None:
            raise ErreurLogin("authentification", MOT_DE_PASSE_INCORRECT)
        (longueur,) = struct.unpack_from("<H", session)
        if longueur > 60:
            raise ErreurLogin("authentification", MOT_DE_PASSE_INCORRECT)
        cle = session[2:2 + 2 * longueur].decode("utf-16-le")
        self.session = Chiffreur(cle)
        _, reponse = self.ordre_reseau("TSeLoguer", bytes([statut, 0]), interlocuteur=INTERLOCUTEUR_CONTROLEUR)
        reponse.chaine()
        obtenu = reponse.octet()
        resultat = reponse.octet()
        if resultat != LOGIN_OK:
            raise ErreurLogin("login", resultat)
        self.statut = obtenu
        return obtenu

    # --- the users-base services, on the controller (logged in there as the supervisor)

    def _appeler_controleur(self, service, rang, parametres):
        return self.appeler(CLEF_SERVICES_BASE_UTILISATEURS, service, rang, parametres,
                            interlocuteur=INTERLOCUTEUR_CONTROLEUR)

    def creer_utilisateur(self, login, nom, prenom="", civilite="", genre=GENRE_UTILISATEUR_STANDARD):
        """A new user of that login (compared without case): its row's number."""
        charge = self._appeler_controleur(ISERVICE_UTILISATEUR, 0, chaine(civilite) + chaine(nom) + chaine(prenom) +
                                          valeur_chiffree(login, 1) + bytes([genre]))
        if len(charge) != 4:
            raise ErreurProtocole(f"numéro de {len(charge)} octets")
        return struct.unpack("<I", charge)[0]

    def modifier_mot_de_passe(self, numero, mot_de_passe):
        self._appeler_controleur(ISERVICE_UTILISATEUR, 5, struct.pack("<I", numero) + valeur_chiffree(mot_de_passe, 0))

    def affecter(self, numero_serveur, numero_utilisateur, numero_groupe):
        """The user's profile on a data server: the assignment's number."""
        charge = self._appeler_controleur(ISERVICE_AFFECTATION_UTILISATEUR, 0,
                                          struct.pack("<III", numero_serveur, numero_utilisateur, numero_groupe))
        if len(charge) != 4:
            raise ErreurProtocole(f"numéro de {len(charge)} octets")
        return struct.unpack("<I", charge)[0]

    def creer_serveur_donnees(self, nom_systeme):
        """A new data server's row of that system name: its number."""
        charge = self._appeler_controleur(ISERVICE_SERVEUR_DONNEES, 0, chaine(nom_systeme))
        if len(charge) != 4:
            raise ErreurProtocole(f"numéro de {len(charge)} octets")
        return struct.unpack("<I", charge)[0]

    def supprimer_serveur_donnees(self, numero_serveur):
        """Deletes a data server's row: the seventeenth operation (the two before it reserved)."""
        self._appeler_controleur(ISERVICE_SERVEUR_DONNEES, 16, struct.pack("<I", numero_serveur))

    def appeler_reserve_serveur_donnees(self, rang):
        """One of the two reserved operations of the data servers' service (ranks 14 and 15)."""
        self._appeler_controleur(ISERVICE_SERVEUR_DONNEES, rang, b"")

    def modifier_nom_base_associee(self, numero_serveur, nom_base):
        """The base file a data server's row names."""
        self._appeler_controleur(ISERVICE_SERVEUR_DONNEES, 4, struct.pack("<I", numero_serveur) + chaine(nom_base))

    # --- stream transfers

    def telecharger_base_publiee(self, morceau=65536):
        """The published base's whole stream, as built (no compression), read in pieces:
        (the base's file named by the server, partial flag, the bytes)."""
        description = chaine("TInfosProductionFluxNetBase") + b"\x01" + struct.pack("<ii", 0, 0)
        _, reponse = self.ordre_reseau("TCommandeDemanderInfosFlux", description)
        reponse.chaine()  # the result object
        transfert = reponse.cardinal()
        (taille,) = struct.unpack("<q", reponse.prendre(8))
        if reponse.chaine().upper() != "TINFOSFLUXNETBASEPRODUIT":
            raise ErreurProtocole("description du flux produit inattendue")
        reponse.prendre(1)  # without compression, as asked
        nom_base = reponse.chaine()
        partiel = reponse.octet() != 0
        flux = bytearray()
        while len(flux) < taille:
            n = min(morceau, taille - len(flux))
            _, reponse = self.ordre_reseau("TCommandeDemanderFlux", struct.pack("<III", transfert, len(flux), n))
            reponse.chaine()
            if reponse.cardinal() != n:
                raise ErreurProtocole("morceau de flux d'une autre taille")
            flux += reponse.prendre(n)
        self.ordre_reseau("TCommandeSignalerTransfertFluxTermine", struct.pack("<I", transfert) + b"\x01")
        return nom_base, partiel, bytes(flux)

    @staticmethod
    def lire_flux_base(flux):
        """The single-file stream of a whole base: (the base's file name, the base's bytes), each
        written with its 32-bit size; the bytes are those of the file."""
        lecteur = Lecteur(flux)
        nom = lecteur.chaine()
        contenu = lecteur.prendre(lecteur.entier())
        if lecteur.reste():
            raise ErreurProtocole(f"{lecteur.reste()} octets après la base")
        return nom, contenu

    def proxies_serveur(self):
        """The proxies of the server-level list (one Cardinal in): the answer's bytes, whose
        proxies name their service by GUID."""
        return self.appeler(CLEF_LISTE_PROXIES_SERVEUR, ISERVICE_GESTION_PROXIES, 0,
                            struct.pack("<I", TOUS_TYPES_DE_CLIENT), AUTORISATION_AVANT_LOGIN)

    def base_publiee(self):
        """The network identifiers of the published base's services and notifications."""
        charge = self.appeler(CLEF_LISTE_PROXIES_SERVEUR, ISERVICE_BASE_PUBLIEE, 0,
                              autorisations=AUTORISATION_AVANT_LOGIN)
        if len(charge) != 32:
            raise ErreurProtocole(f"identifiants de {len(charge)} octets")
        # The outputs travel from the last to the first.
        notifications, services = uuid.UUID(bytes_le=charge[:16]), uuid.UUID(bytes_le=charge[16:])
        return services, notifications

    def existe_repertoire_ou_fichier(self, verifier, nom):
        """What the server finds wanting of a folder or a file (the bits of the answer's set);
        `verifier`: the bits of what to check. For an administrator."""
        charge = self.appeler(CLEF_LISTE_PROXIES_SERVEUR, ISERVICE_INFOS_FICHIERS_SERVEUR, 0,
                              bytes([verifier]) + chaine(nom), AUTORISATIONS_FICHIERS_SERVEUR)
        if len(charge) != 1:
            raise ErreurProtocole(f"ensemble de {len(charge)} octets")
        return charge[0]

    # --- the remote file system (for an administrator); the slow calls answer later

    def _systeme_fichiers(self, rang, parametres=b""):
        return self.appeler(CLEF_LISTE_PROXIES_SERVEUR, ISERVICE_SYSTEME_FICHIERS, rang, parametres,
                            AUTORISATIONS_FICHIERS_SERVEUR)

    def infos_systeme_fichiers(self):
        """The user, domain and machine names, the managed folders and the remembered shares."""
        lecteur = Lecteur(self._systeme_fichiers(0))
        # The outputs travel from the last to the first.
        partages, disques = lire_disques(lecteur), lire_disques(lecteur)
        machine, domaine, utilisateur = lecteur.chaine(), lecteur.chaine(), lecteur.chaine()
        return utilisateur, domaine, machine, disques, partages

    def declarer_partage(self, partage, declarer=True):
        self._systeme_fichiers(7 if declarer else 8, chaine(partage))

    def repertoires_et_fichiers_async(self, appel, dossier, filtres):
        # An open array travels as its last index, then its elements.
        self._systeme_fichiers(4, appel.bytes_le + chaine(dossier) + struct.pack("<i", len(filtres) - 1) +
                               b"".join(chaine(f) for f in filtres))

    def enregistrer_contenu_fichier_async(self, appel, chemin, contenu):
        self._systeme_fichiers(10, appel.bytes_le + chaine(chemin) + tableau(contenu))

    def recuperer_contenu_fichier_async(self, appel, chemin):
        self._systeme_fichiers(9, appel.bytes_le + chaine(chemin))

    def reponse_systeme_fichiers(self, appel, delai):
        """The answer of the slow call `appel` the server sent: (method number counted from the
        notification interface's first own method, a reader of the rest of its parameters); None
        when none came within `delai` seconds."""
        fin = time.monotonic() + delai
        while True:
            for i, (classe, corps) in enumerate(self.ordres_recus):
                if classe.upper() != "TORDREINVOCATIONSERVICE":
                    continue
                position = corps.find(INOTIF_SYSTEME_FICHIERS.bytes_le)
                if position < 0 or corps[position + 28:position + 44] != appel.bytes_le:
                    continue
                del self.ordres_recus[i]
                (methode,) = struct.unpack("<i", corps[position + 16:position + 20])
                return methode - PREMIER_RANG_METHODE, Lecteur(corps[position + 44:])
            reste = fin - time.monotonic()
            if reste <= 0:
                return None
            self.socket.settimeout(reste)
            try:
                self.recevoir()
            except socket.timeout:
                return None
            finally:
                self.socket.settimeout(self.delai)

    def supprimer_fichier(self, nom):
        """Deletes a file named with its folder on the server. For an administrator."""
        self.appeler(CLEF_LISTE_PROXIES_SERVEUR, ISERVICE_INFOS_FICHIERS_SERVEUR, 1, chaine(nom),
                     AUTORISATIONS_FICHIERS_SERVEUR)


def lire_disques(lecteur):
    """A list of disks or shares: (name, path) each."""
    return [(lecteur.chaine(), lecteur.chaine()) for _ in range(lecteur.cardinal())]


def lire_entrees(lecteur):
    """A folder's listing: (is a file, name, size, modification time) each."""
    entrees = []
    for _ in range(lecteur.cardinal()):
        fichier = lecteur.octet() != 0
        nom = lecteur.chaine()
        taille, date = struct.unpack("<qd", lecteur.prendre(16))
        entrees.append((fichier, nom, taille, date))
    return entrees


def adresses_banc():
    """Loopback addresses, each given out once (127.200.0.1 onwards): every connection costs its
    address black-list points until a login, as many machines behind one address would."""
    rang = 0
    while True:
        yield f"127.200.{(rang // 250) % 250}.{rang % 250 + 1}"
        rang += 1


def executer_banc(client):
    """Runs the benchmark's commands read on the input over `client` until the input ends."""
    etat = False
    adresses = adresses_banc()
    hote, port = client.socket.getpeername()

    def aller_retour():
        nonlocal etat
        etat = not etat
        if client.traitement_long(etat) != etat:
            raise ErreurProtocole("traitement long refusé")

    for ligne in sys.stdin:
        mots = ligne.split()
        if len(mots) != 2:
            continue
        n = int(mots[1])
        try:
            reponse = f"ok {n}"
            if mots[0] == "appels":
                for _ in range(n):
                    client.proxies_serveur()
            elif mots[0] == "longs":
                for _ in range(n):
                    aller_retour()
            elif mots[0] in ("fermetures", "sansfermetures"):
                # n other clients connected (their idents received); then n round trips, one of
                # them closed before each ("fermetures") or all of them after ("sansfermetures");
                # the answer gives the longest round trip (us).
                autres = [ClientKs(hote, port, source=next(adresses)) for _ in range(n)]
                plus_long = 0.0
                for autre in autres:
                    if mots[0] == "fermetures":
                        autre.fermer()
                    debut = time.perf_counter()
                    aller_retour()
                    plus_long = max(plus_long, time.perf_counter() - debut)
                for autre in autres:
                    autre.fermer()
                reponse += f" {plus_long * 1e6:.0f}"
            print(reponse, flush=True)
        except (ErreurProtocole, ExceptionDistante, OSError) as e:
            print("erreur", e, flush=True)


def banc(port):
    client = ClientKs("127.0.0.1", port)
    executer_banc(client)
    client.fermer()
    return 0


def lire_mot_de_passe(fichier):
    """The first line of a file that only its owner (this user) may read; else the password asked."""
    if fichier is None:
        return getpass.getpass("Mot de passe : ")
    with open(fichier, "rb") as f:
        etat = os.fstat(f.fileno())
        if not stat.S_ISREG(etat.st_mode) or etat.st_uid != os.geteuid() or etat.st_mode & 0o077:
            raise SystemExit(f"{fichier} : le fichier du mot de passe doit n'être lisible que par son "
                             "propriétaire (mode 0600)")
        return f.readline().decode("utf-8").rstrip("\r\n")


def telecharger(port, login, fichier):
    """Logs in, downloads the published base, prints its size and digest; the exit status."""
    mot_de_passe = lire_mot_de_passe(fichier)
    client = ClientKs("127.0.0.1", port)
    try:
        client.loguer("", "", login, mot_de_passe)
        nom, _, flux = client.telecharger_base_publiee()
        _, contenu = ClientKs.lire_flux_base(flux)
        print("base publiée", nom)
        print(f"{len(contenu)} octets, sha256 {hashlib.sha256(contenu).hexdigest()}")
        return 0
    except ErreurLogin as e:
        print("login refusé :", e, file=sys.stderr)
        return 1
    except (ErreurProtocole, ExceptionDistante, OSError) as e:
        print("erreur :", e, file=sys.stderr)
        return 1
    finally:
        client.fermer()


def main():
    if sys.argv[1] == "--banc":
        return banc(int(sys.argv[2]))
    arguments = sys.argv[2:]
    if arguments:
        if arguments[0] != "--login" or len(arguments) not in (2, 4) or (
                len(arguments) == 4 and arguments[2] != "--mot-de-passe-fichier"):
            print(__doc__, file=sys.stderr)
            return 2
        return telecharger(int(sys.argv[1]), arguments[1], arguments[3] if len(arguments) == 4 else None)
    client = ClientKs("127.0.0.1", int(sys.argv[1]))
    debut = time.monotonic()
    try:
        print("base publiée", *client.base_publiee())
    except ExceptionDistante as e:
        print("refus", e.classe, e.message)
    print(f"{(time.monotonic() - debut) * 1000:.1f} ms")
    client.fermer()
    return 0


if __name__ == "__main__":
    sys.exit(main())
