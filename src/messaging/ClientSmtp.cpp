/*
 * Sends mail over SMTP through libcurl, which speaks the protocol while this code watches the
 * dialogue and words the failures. Every exchange goes through Preparer, which sets up the handle
 * afresh, then Executer, which runs it and turns a failure into an exception. The debug callback
 * feeds the state with the commands and answers seen; from these come the error texts, the outcome
 * of the last mail and the trace. A session is opened by DebutSessionSmtp or by the first Envoyer,
 * serves several mails, and is closed by FinSessionSmtp or the destructor.
 */
#include "messaging/ClientSmtp.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <QFile>
#include <QUrl>
#include <atomic>
#include <vector>

#include "core/application/MessagesSimples.h"
#include "core/application/TraitementsDifferes.h"
#include "core/diagnostics/Traces.h"
#include "core/http/SessionHttp.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Certificats.h"
#include "core/system/Registre.h"
#include "core/text/RoutinesTexte.h"
#include "network/plateforme/InfosReseau.h"
#include "network/plateforme/MagasinsCertificats.h"

namespace ks {

KS_CHAINE_RESSOURCE(ClientSmtp, ParametresIncomplets, "Les paramètres d'envoi des e-mails sont incomplets.")
KS_CHAINE_RESSOURCE(ClientSmtp, EchecEchange, "Echec de l'échange SMTP. Message du serveur : %s")
KS_CHAINE_RESSOURCE(ClientSmtp, DelaiDepasse, "Délai d'attente dépassé, le serveur SMTP n'a pas répondu.")
KS_CHAINE_RESSOURCE(ClientSmtp, Deconnecte, "Reçu buffer de taille nulle. Déconnecté ?")
KS_CHAINE_RESSOURCE(ClientSmtp, Interrompu, "L'envoi d'un courrier électronique a été interrompu.")
KS_CHAINE_RESSOURCE(ClientSmtp, SansDestinataire, "Impossible d'envoyer un courrier électronique sans destinataire.")
KS_CHAINE_RESSOURCE(ClientSmtp, NonDelivreA, "Le courrier électronique n'a pas pu être délivré à %s.")
KS_CHAINE_RESSOURCE(ClientSmtp, NonDelivreAPlusieurs, "Le courrier électronique n'a pas pu être délivré à :")
KS_CHAINE_RESSOURCE(ClientSmtp, SecondAccueil, "Le serveur SMTP a envoyé un second message d'accueil : %s")
KS_CHAINE_RESSOURCE(ClientSmtp, CertificatClientAbsent,
                    "Impossible de trouver un certificat client pour poursuivre l'échange TLS - Autorité de "
                    "certification : ")
KS_CHAINE_RESSOURCE(ClientSmtp, ErreurTLS, "Impossible de sécuriser l'échange avec TLS (0x%s - %s)")
KS_CHAINE_RESSOURCE(ClientSmtp, AdresseIncorrecte, "Adresse électronique incorrecte : \"%s\"")
KS_CHAINE_RESSOURCE(ClientSmtp, SansAuthentification,
                    "Le serveur SMTP ne propose aucune authentification : les identifiants ne lui sont pas envoyés.")
KS_CHAINE_RESSOURCE(ClientSmtp, ConnexionImpossible, "Connexion impossible au serveur SMTP %s (%s)")
KS_CHAINE_RESSOURCE(ClientSmtp, ConfirmationEnvoi,
                    "Veuillez confirmer ou annuler l'envoi d'un courrier électronique à %s (hors du domaine %s)")
KS_CHAINE_RESSOURCE(ClientSmtp, TitreConfirmationEnvoi,
                    "Message interne : confirmation d'envoi d'un courrier électronique")

bool TypeParametresSmtp::SontIncomplets() const {
  // Settings that were not confirmed count as incomplete, however well filled. The address for
  // copies matters only when copies are kept, and the credentials only with authentication.
  if (!Confirmes || NomServeur.isEmpty() || PortTcpServeur == 0 || NomExpediteur.isEmpty() ||
      AdresseExpediteur.isEmpty())
    return true;
  if (ConserverUneCopie && AdresseDesCopies.isEmpty()) return true;
  if (AvecAuthentification) {
    // The password is deciphered only when the login is there.
    if (Identifiant.GetValeurEnClair().isEmpty()) return true;
    if (MotDePasse.GetValeurEnClair().isEmpty()) return true;
  }
  return false;
}

namespace {

// The mail domains of the sender guard (none by default) and the name shown.
QStringList& DomainesInternes() {
  // A static inside a function, built at first use and shared by every client of the process. An
  // empty list means that no sender is internal, so Envoyer asks nothing.
  static QStringList domaines;
  return domaines;
}
QString& NomDomaineInterne() {
  static QString nom;
  return nom;
}

// Zero-padded lower-case hexadecimal: CURLE_SSL_CONNECT_ERROR, 35, gives 00000023.
QString Hexa8(uint32_t AValeur) { return QStringLiteral("%1").arg(AValeur, 8, 16, QLatin1Char('0')); }

// The description of an established session, in the platform's terms.
QString DecrireSessionTLS(SSL* ASsl) {
  // Builds protocol, cipher, hash and key exchange in that order, each of the last three followed
  // by its size in bits. TLS 1.2 with ECDHE on P-256, AES-128-GCM and SHA-256 reads
  // "SP_PROT_TLS1_2_CLIENT / CALG_AES_128 [128] / Hachage : $0000800c [256] / Échange des clés :
  // 44550 [256]".
  QString info;
  switch (SSL_version(ASsl)) {
    case SSL3_VERSION: info = QStringLiteral("SP_PROT_SSL3_CLIENT"); break;
    case TLS1_VERSION: info = QStringLiteral("SP_PROT_TLS1_CLIENT"); break;
    case TLS1_1_VERSION: info = QStringLiteral("SP_PROT_TLS1_1_CLIENT"); break;
    case TLS1_2_VERSION: info = QStringLiteral("SP_PROT_TLS1_2_CLIENT"); break;
    // TLS 1.3 has no name of its own there: the platform's bit value.
    default: info = QStringLiteral("Protocole inconnu : $") + Hexa8(0x00002000); break;
  }
  const SSL_CIPHER* suite = SSL_get_current_cipher(ASsl);
  int forceChiffrement = 0;
  if (suite) SSL_CIPHER_get_bits(suite, &forceChiffrement);
  // Without a current cipher the identifiers stay NID_undef and the sizes 0, so the default
  // branches still give a complete text.
  const int nidChiffrement = suite ? SSL_CIPHER_get_cipher_nid(suite) : NID_undef;
  switch (nidChiffrement) {
    case NID_aes_128_cbc:
    case NID_aes_128_gcm:
    case NID_aes_128_ccm: info += QStringLiteral(" / CALG_AES_128"); break;
    case NID_rc4: info += QStringLiteral(" / CALG_RC4"); break;
    case NID_rc2_cbc: info += QStringLiteral(" / CALG_RC2"); break;
    case NID_aes_256_cbc:
    case NID_aes_256_gcm:
    case NID_aes_256_ccm: info += QStringLiteral(" / Chiffrement : $") + Hexa8(0x00006610); break;
    case NID_des_ede3_cbc: info += QStringLiteral(" / Chiffrement : $") + Hexa8(0x00006603); break;
    default: info += QStringLiteral(" / Chiffrement : $") + Hexa8(0); break;
  }
  info += QStringLiteral(" [%1]").arg(forceChiffrement);
  const EVP_MD* hachage = suite ? SSL_CIPHER_get_handshake_digest(suite) : nullptr;
  const int nidHachage = hachage ? EVP_MD_get_type(hachage) : NID_undef;
  // EVP_MD_get_size counts bytes: 32 for SHA-256, hence 256 bits.
  const int forceHachage = hachage ? EVP_MD_get_size(hachage) * 8 : 0;
  switch (nidHachage) {
    case NID_md5: info += QStringLiteral(" / CALG_MD5"); break;
    case NID_sha1: info += QStringLiteral(" / CALG_SHA"); break;
    case NID_sha256: info += QStringLiteral(" / Hachage : $") + Hexa8(0x0000800c); break;
    case NID_sha384: info += QStringLiteral(" / Hachage : $") + Hexa8(0x0000800d); break;
    case NID_sha512: info += QStringLiteral(" / Hachage : $") + Hexa8(0x0000800e); break;
    default: info += QStringLiteral(" / Hachage : $") + Hexa8(0); break;
  }
  info += QStringLiteral(" [%1]").arg(forceHachage);
  const int nidEchange = suite ? SSL_CIPHER_get_kx_nid(suite) : NID_undef;
  int forceEchange = 0;
  EVP_PKEY* cleTemporaire = nullptr;
  // The temporary key exists only for ephemeral exchanges, and the call hands over a reference
  // that must be freed here.
  if (SSL_get_peer_tmp_key(ASsl, &cleTemporaire) == 1 && cleTemporaire) {
    forceEchange = EVP_PKEY_get_bits(cleTemporaire);
    EVP_PKEY_free(cleTemporaire);
  }
  switch (nidEchange) {
    case NID_kx_rsa: {
      info += QStringLiteral(" / CALG_RSA_KEYX");
      // A plain RSA exchange has no temporary key: the size is that of the key in the server's
      // certificate. The certificate is an owned reference, while the public key taken from it is
      // only borrowed and must not be freed.
      if (X509* pair = SSL_get1_peer_certificate(ASsl)) {
        forceEchange = EVP_PKEY_get_bits(X509_get0_pubkey(pair));
        X509_free(pair);
      }
      break;
    }
    case NID_kx_dhe: info += QStringLiteral(" / CALG_DH_EPHEM"); break;
    // Written in decimal, unlike the cipher and hash numbers, which go through Hexa8.
    case NID_kx_ecdhe: info += QStringLiteral(" / Échange des clés : %1").arg(0x0000ae06); break;
    // TLS 1.3: the group's exchange, ephemeral elliptic curves or finite fields.
    default: info += QStringLiteral(" / Échange des clés : %1").arg(0x0000ae06); break;
  }
  info += QStringLiteral(" [%1]").arg(forceEchange);
  return info;
}

}  // namespace

// All that a client keeps between calls, with the callbacks given to libcurl and OpenSSL. Its
// address is handed to them as user data, so it must not move while the handle is in use; FEtat
// holds it on the heap.
struct TClientSmtp::TEtat {
  TypeParametresSmtp Parametres;
  // The tracer and the waiting object are borrowed: nothing here deletes them, and both may be
  // null.
  TCustomTraceur* Traceur = nullptr;
  IAttenteRetourAsynchrone* Attente = nullptr;
  CURL* Curl = nullptr;
  // libcurl writes into this buffer during a transfer, so it has to live as long as the handle.
  char Erreur[CURL_ERROR_SIZE] = {};
  QString CertificatServeur;
  QString RacineMagasins;
  QString Url;
  QByteArray Login, MotDePasse;
  // Atomic because Interrompre may set it from another thread while a transfer is reading it.
  std::atomic<bool> Interrompu{false};
  // True after an exchange that succeeded, false after any failure or interruption. Envoyer opens
  // a session when it is false, and Fermer then has nothing to do.
  bool ConnexionOuverte = false;

  // The dialogue of the current connection, as the debug callback reads it.
  QByteArray EntreeEnCours;      // the bytes of an answer's line not ended yet
  QString ReponseEnCours;        // the lines of an answer not ended yet
  QString DerniereReponse;       // the last whole answer
  QString DernierRefus;          // the last answer of code 4xx or 5xx of the exchange
  QString DerniereCommande;      // the first word of the last line sent, upper case
  int NombreReponses = 0;        // answers of the connection
  bool AuthOfferte = false;      // the last EHLO answer offered AUTH (a mechanism at least)
  bool EhloAccepte = false;      // an EHLO answer 250 came on the connection
  QString TexteSecondAccueil;    // a second greeting, when one came
  QString InfoTLS;               // the session's description, once established
  QString AutoritesDemandees;    // a client certificate asked and none found: the authorities named
  bool CertificatClientDemande = false;
  bool AucunCertificatClient = false;  // asked, and none of the store fits

  // The data of the mail being sent.
  QByteArray Donnees;
  // How many bytes of Donnees libcurl has taken so far; JugerEchec compares it with the full size.
  qsizetype Position = 0;
  TClientSmtp::TypeIssueEnvoi Issue = TClientSmtp::TypeIssueEnvoi::ieNonEnvoye;
  bool EchecDeSession = false;

  // The outcome of a mail whose exchange failed, judged before its data go.
  void JugerEchec(bool AInterrompu) {
    // A 4xx or 5xx answer is the server's verdict on the mail, except 421, by which it announces
    // that it is closing the connection. So 550 gives ieRefuse, while 421 counts as a failure of
    // the session.
    const bool refus = !AInterrompu && !DernierRefus.isEmpty() && !DernierRefus.startsWith(QLatin1String("421"));
    if (refus) {
      Issue = TClientSmtp::TypeIssueEnvoi::ieRefuse;
      return;
    }
    EchecDeSession = true;
    // Once libcurl has taken all the data, the server may have accepted the mail even though no
    // answer came: 1000 bytes of 1000 give ieIncertain, 400 of 1000 ieNonEnvoye. The test on empty
    // data keeps a failure that came before any data from reading as 0 of 0. The caller must
    // therefore clear Donnees only after this call.
    Issue = !Donnees.isEmpty() && Position == Donnees.size() ? TClientSmtp::TypeIssueEnvoi::ieIncertain
                                                             : TClientSmtp::TypeIssueEnvoi::ieNonEnvoye;
  }

  void Tracer(const QString& ALigne) const {
    if (Traceur) Traceur->TracerChaine(ALigne);
  }

  // Forgets what belongs to one connection. DernierRefus is left alone, since it belongs to an
  // exchange and Executer clears it.
  void NouvelleConnexion() {
    EntreeEnCours.clear();
    ReponseEnCours.clear();
    DerniereCommande.clear();
    NombreReponses = 0;
    AuthOfferte = false;
    EhloAccepte = false;
    TexteSecondAccueil.clear();
    InfoTLS.clear();
  }

  void LireInfoTLS() {
    // Called before each batch of lines sent, but the description is made once per connection;
    // NouvelleConnexion empties it.
    if (!InfoTLS.isEmpty() || !Curl) return;
    curl_tlssessioninfo* session = nullptr;
    // The internal pointer is an SSL* only with the OpenSSL backend, so the backend is checked
    // before the cast.
    if (curl_easy_getinfo(Curl, CURLINFO_TLS_SSL_PTR, &session) != CURLE_OK || !session ||
        session->backend != CURLSSLBACKEND_OPENSSL || !session->internals)
      return;
    SSL* ssl = static_cast<SSL*>(session->internals);
    // Until the handshake is over the negotiated suite is not settled, so the description waits
    // for a later line.
    if (!SSL_is_init_finished(ssl)) return;
    InfoTLS = DecrireSessionTLS(ssl);
    Tracer(QStringLiteral("Info TLS : ") + InfoTLS);
  }

  // Traces a line sent and remembers its command, which ReponseRecue needs to interpret the
  // answer. Credentials are replaced by stars, both on the AUTH line itself and on the lines that
  // answer a 334 challenge.
  void LigneEnvoyee(const QByteArray& ALigne) {
    QByteArray ligne = ALigne;
    while (ligne.endsWith('\n') || ligne.endsWith('\r')) ligne.chop(1);
    const QString texte = QString::fromLatin1(ligne);
    // The lines of an authentication: the command and what answers a 334.
    const bool secret = texte.startsWith(QLatin1String("AUTH"), Qt::CaseInsensitive) ||
                        DerniereReponse.startsWith(QLatin1String("334"));
    Tracer(QStringLiteral(">> ") + (secret ? QStringLiteral("*****") : texte));
    // A secret line has no command word of its own: keeping its first word would put a piece of
    // the credentials into the state.
    if (!secret) DerniereCommande = texte.section(QLatin1Char(' '), 0, 0).toUpper();
    else DerniereCommande = QStringLiteral("AUTH");
    if (DerniereCommande == QLatin1String("STARTTLS")) DerniereReponse.clear();
    // An answer stays the last one until the next arrives: a line after a
    // 334 answered is not another secret.
    DerniereReponse.clear();
  }

  // Takes one whole answer, possibly of several lines, and draws from it what the later checks
  // need.
  void ReponseRecue(const QString& AReponse) {
    Tracer(QStringLiteral("<< ") + AReponse);
    const QStringView code = QStringView(AReponse).left(3);
    // The first greeting arrives with no answer counted yet, and the 220 that accepts STARTTLS
    // follows another command. A 220 in reply to EHLO or HELO is therefore a second greeting, and
    // SurProgression will stop the transfer.
    if (NombreReponses > 0 && code == u"220" &&
        (DerniereCommande == QLatin1String("EHLO") || DerniereCommande == QLatin1String("HELO")))
      TexteSecondAccueil = AReponse;
    if (DerniereCommande == QLatin1String("EHLO") && code == u"250") {
      // Starts again at each EHLO, because the list given after STARTTLS replaces the one given in
      // clear. In "250-AUTH PLAIN LOGIN" the keyword begins at index 4 and the mechanisms at index
      // 9; an AUTH followed by nothing offers none.
      AuthOfferte = false;
      for (const QString& ligne : AReponse.split(QStringLiteral("\r\n")))
        if (ligne.mid(4).startsWith(QLatin1String("AUTH "), Qt::CaseInsensitive) && !ligne.mid(9).trimmed().isEmpty())
          AuthOfferte = true;
      EhloAccepte = true;
    }
    if (DerniereCommande == QLatin1String("STARTTLS") && code == u"220") Tracer(QStringLiteral("(Négociation TLS)"));
    DerniereReponse = AReponse;
    // Kept apart from the last answer, because a later answer, such as the one to QUIT, would
    // otherwise hide the refusal.
    if (code.startsWith(u'4') || code.startsWith(u'5')) DernierRefus = AReponse;
    ++NombreReponses;
  }

  // An answer ends with a line whose code is followed by a blank (or that
  // holds the code alone).
  void OctetsRecus(const char* AOctets, size_t ATaille) {
    // Bytes may come in any cut: an unfinished line waits in EntreeEnCours and an unfinished
    // answer in ReponseEnCours.
    EntreeEnCours.append(AOctets, qsizetype(ATaille));
    qsizetype fin;
    while ((fin = EntreeEnCours.indexOf('\n')) >= 0) {
      QByteArray ligne = EntreeEnCours.left(fin);
      EntreeEnCours.remove(0, fin + 1);
      if (ligne.endsWith('\r')) ligne.chop(1);
      // Answers are ASCII: anything else reads as '?'.
      for (char& c : ligne)
        if (uchar(c) > 127) c = '?';
      if (!ReponseEnCours.isEmpty()) ReponseEnCours += QStringLiteral("\r\n");
      ReponseEnCours += QString::fromLatin1(ligne);
      // The dash after the code announces another line. "250-SIZE" then "250 OK" make one answer,
      // delivered at the second line with the two joined by CR LF.
      if (ligne.size() <= 3 || ligne.at(3) != '-') {
        // Copied and cleared before the call, so the next answer starts from an empty text.
        const QString reponse = ReponseEnCours;
        ReponseEnCours.clear();
        ReponseRecue(reponse);
      }
    }
  }

  // Receives everything libcurl reports about the transfer and rebuilds the SMTP dialogue from it.
  // It must return 0, as libcurl requires.
  static int SurDebug(CURL*, curl_infotype AType, char* AOctets, size_t ATaille, void* AEtat) {
    auto* etat = static_cast<TEtat*>(AEtat);
    switch (AType) {
      case CURLINFO_HEADER_OUT: {
        etat->LireInfoTLS();
        const QByteArray envoye(AOctets, qsizetype(ATaille));
        // One report can hold several lines; the empty pieces left by the split are not commands.
        for (const QByteArray& ligne : envoye.split('\n'))
          if (!ligne.isEmpty() && ligne != "\r") etat->LigneEnvoyee(ligne);
        break;
      }
      case CURLINFO_HEADER_IN: etat->OctetsRecus(AOctets, ATaille); break;
      // The TLS messages; the record headers (5 bytes) and the inner
      // content types (1 byte) that libcurl reports apart are left out.
      case CURLINFO_SSL_DATA_OUT:
        if (ATaille > 5) etat->Tracer(QStringLiteral("  [TLS] >> %1 octets").arg(qulonglong(ATaille)));
        break;
      case CURLINFO_SSL_DATA_IN:
        if (ATaille > 5) etat->Tracer(QStringLiteral("  [TLS] << %1 octets").arg(qulonglong(ATaille)));
        break;
      case CURLINFO_TEXT: {
        // A new connection: its dialogue starts again.
        const QByteArray texte(AOctets, qsizetype(ATaille));
        // The start of a connection is recognised by the wording of libcurl's own message. If that
        // wording changed, the counters and the AUTH offer of the former connection would be
        // carried over.
        if (texte.startsWith("Connected to ")) {
          etat->NombreReponses = 0;
          etat->NouvelleConnexion();
          if (etat->Parametres.TLSImplicite) etat->Tracer(QStringLiteral("(Négociation TLS)"));
        }
        break;
      }
      // Other kinds are dropped, CURLINFO_DATA_OUT among them, so the body of a mail does not
      // reach the trace.
      default: break;
    }
    return 0;
  }

  // A value other than 0 makes libcurl abandon the transfer. Executer finds the reason in
  // Interrompu or TexteSecondAccueil, which it looks at before the code returned.
  static int SurProgression(void* AEtat, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* etat = static_cast<TEtat*>(AEtat);
    return etat->Interrompu.load() || !etat->TexteSecondAccueil.isEmpty() ? 1 : 0;
  }

  // Hands out the mail in pieces: 20000 bytes with a buffer of 16384 go as 16384, then 3616, then
  // 0, which tells libcurl that the data are finished.
  static size_t SurLecture(char* ABuffer, size_t ATaille, size_t ANombre, void* AEtat) {
    auto* etat = static_cast<TEtat*>(AEtat);
    const qsizetype n = std::min<qsizetype>(qsizetype(ATaille * ANombre), etat->Donnees.size() - etat->Position);
    memcpy(ABuffer, etat->Donnees.constData() + etat->Position, size_t(n));
    etat->Position += n;
    return size_t(n);
  }

  // The client certificate: one of the store "MY" for client authentication,
  // issued by an authority the server names.
  static int SurCertificatClient(SSL* ASsl, X509** ACertificat, EVP_PKEY** ACle) {
    // OpenSSL passes no user data here, so the state is found in the context, where SurContexteSsl
    // put it.
    auto* etat = static_cast<TEtat*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ASsl)));
    if (!etat) return 0;
    etat->CertificatClientDemande = true;
    const STACK_OF(X509_NAME)* autorites = SSL_get_client_CA_list(ASsl);
    QStringList noms;
    for (int i = 0; autorites && i < sk_X509_NAME_num(autorites); ++i) {
      char nom[512] = {};
      X509_NAME_oneline(sk_X509_NAME_value(autorites, i), nom, sizeof nom - 1);
      noms.append(QString::fromUtf8(nom));
    }
    // The exceptions are caught here because they must not travel through the C code of OpenSSL
    // and libcurl.
    try {
      Ptr<IMagasinCertificats> magasin;
      if (etat->RacineMagasins.isEmpty())
        OuvrirMagasinCertificats(QStringLiteral("MY"), false, magasin);
      else
        OuvrirMagasinCertificatsDans(etat->RacineMagasins, QStringLiteral("MY"), magasin);
      std::vector<Ptr<ICertificat>> certificats;
      magasin->GetCertificats(certificats);
      for (const Ptr<ICertificat>& certificat : certificats) {
        TContexteCertificat* contexte = certificat->GetContexte();
        // A certificate without the file of its private key cannot prove anything to the server,
        // so it is passed over.
        if (!contexte || !contexte->Certificat || contexte->FichierClePrivee.isEmpty()) continue;
        if (!(certificat->GetUsages() & cUsageAuthentificationClient)) continue;
        bool emisParUneAutorite = false;
        for (int i = 0; autorites && i < sk_X509_NAME_num(autorites); ++i)
          if (X509_NAME_cmp(X509_get_issuer_name(contexte->Certificat), sk_X509_NAME_value(autorites, i)) == 0)
            emisParUneAutorite = true;
        // A server that names no authority takes any.
        if (!emisParUneAutorite && autorites && sk_X509_NAME_num(autorites) > 0) continue;
        TClePrivee cle = AcquerirClePriveeCertificat(contexte);
        // OpenSSL releases the certificate and the key it is given. The extra reference leaves the
        // store's own certificate valid, and the key is released from its owner below for the same
        // reason.
        X509_up_ref(contexte->Certificat);
        *ACertificat = contexte->Certificat;
        *ACle = cle.release();
        etat->AucunCertificatClient = false;
        return 1;
      }
    } catch (const Exception&) {
      // No store, no key: no certificate.
    }
    etat->AutoritesDemandees = noms.join(QStringLiteral(", "));
    // Answering 0 lets the handshake go on without a certificate. If the server then refuses,
    // Executer uses this flag and the names of the authorities for its message.
    etat->AucunCertificatClient = true;
    return 0;
  }

  // Called by libcurl on a new TLS context, before the handshake, which is when the certificate
  // callback must be in place.
  static CURLcode SurContexteSsl(CURL*, void* AContexte, void* AEtat) {
    auto* contexte = static_cast<SSL_CTX*>(AContexte);
    SSL_CTX_set_app_data(contexte, AEtat);
    SSL_CTX_set_client_cert_cb(contexte, &TEtat::SurCertificatClient);
    return CURLE_OK;
  }

  // The handle with the session's settings, as new for each exchange.
  void Preparer() {
    if (!Curl) Curl = curl_easy_init();
    if (!Curl) throw Exception(Format(ClientSmtp_RS_ConnexionImpossible(), Url, QStringLiteral("libcurl")));
    // Drops the options of the former exchange, such as a custom command or the ban on reuse, but
    // leaves live connections open, so the session goes on.
    curl_easy_reset(Curl);
    // Emptied so that Executer does not report the text of an earlier failure.
    Erreur[0] = 0;
    curl_easy_setopt(Curl, CURLOPT_ERRORBUFFER, Erreur);
    curl_easy_setopt(Curl, CURLOPT_URL, Url.toUtf8().constData());
    curl_easy_setopt(Curl, CURLOPT_NOSIGNAL, 1L);
    // An empty proxy also turns off the one that environment variables could name.
    curl_easy_setopt(Curl, CURLOPT_PROXY, "");
    // Needed for more than the trace: without it libcurl does not call the debug function, and the
    // AUTH offer, the refusals and the second greeting would go unseen.
    curl_easy_setopt(Curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(Curl, CURLOPT_DEBUGFUNCTION, &TEtat::SurDebug);
    curl_easy_setopt(Curl, CURLOPT_DEBUGDATA, this);
    // The progress function is called only when progress is switched on, and interruption depends
    // on it.
    curl_easy_setopt(Curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(Curl, CURLOPT_XFERINFOFUNCTION, &TEtat::SurProgression);
    curl_easy_setopt(Curl, CURLOPT_XFERINFODATA, this);
    // The certificate must come from an accepted authority, and the next option also demands that
    // it carry the server's name.
    curl_easy_setopt(Curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(Curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // A certificate named for the server stands instead of the system's
    // authorities, their folder included.
    if (!CertificatServeur.isEmpty()) curl_easy_setopt(Curl, CURLOPT_CAPATH, nullptr);
    if (CertificatServeur.startsWith(QLatin1String("-----BEGIN"))) {
      // The PEM text itself; libcurl copies it.
      const QByteArray pem = CertificatServeur.toLatin1();
      curl_blob blob{const_cast<char*>(pem.constData()), size_t(pem.size()), CURL_BLOB_COPY};
      curl_easy_setopt(Curl, CURLOPT_CAINFO_BLOB, &blob);
    } else if (!CertificatServeur.isEmpty()) {
      curl_easy_setopt(Curl, CURLOPT_CAINFO, QFile::encodeName(CertificatServeur).constData());
    }
    curl_easy_setopt(Curl, CURLOPT_SSL_CTX_FUNCTION, &TEtat::SurContexteSsl);
    curl_easy_setopt(Curl, CURLOPT_SSL_CTX_DATA, this);
    // With implicit TLS the URL's scheme already decides. Otherwise CURLUSESSL_ALL makes the
    // exchange fail when STARTTLS is not available, and CURLUSESSL_NONE stays in clear.
    if (!Parametres.TLSImplicite)
      curl_easy_setopt(Curl, CURLOPT_USE_SSL, long(Parametres.IgnorerStartTls ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    if (Parametres.AvecAuthentification) {
      curl_easy_setopt(Curl, CURLOPT_USERNAME, Login.constData());
      curl_easy_setopt(Curl, CURLOPT_PASSWORD, MotDePasse.constData());
    }
    if (Parametres.TimeOut != 0) {
      // Milliseconds rounded up to whole seconds: 1 gives 1, 1500 gives 2, 2000 gives 2. Rounding
      // down would turn a short delay into 0, which libcurl reads as its default. The 64-bit sum
      // cannot overflow.
      const long secondes = long((uint64_t(Parametres.TimeOut) + 999) / 1000);
      curl_easy_setopt(Curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, secondes);
      curl_easy_setopt(Curl, CURLOPT_CONNECTTIMEOUT, secondes);
    }
  }

  [[noreturn]] void RaiserInterruption() {
    ConnexionOuverte = false;
    throw EAbort(ClientSmtp_RS_Interrompu());
  }

  // Runs the prepared handle; raises the exchange's failure.
  void Executer() {
    // Checked before anything is sent, since an interruption may have come between two exchanges.
    // The fields cleared next describe a single exchange, so the failure reported is not an older
    // one.
    if (Interrompu.load()) RaiserInterruption();
    AutoritesDemandees.clear();
    CertificatClientDemande = false;
    AucunCertificatClient = false;
    DernierRefus.clear();
    int code;
    try {
      // With a waiting object the transfer is run along with it, and that object may end the wait
      // by raising EAbort.
      code = SessionHttpPartagee(Attente != nullptr)->ExecuterTransfert(Curl, Attente);
    } catch (const EAbort&) {
      // The waiting object's interruption: the connection is left.
      ConnexionOuverte = false;
      // An interruption asked through this client gets the mail's own text; one that came from the
      // waiting object keeps its own.
      if (Interrompu.load()) throw EAbort(ClientSmtp_RS_Interrompu());
      throw;
    } catch (...) {
      ConnexionOuverte = false;
      throw;
    }
    if (code == CURLE_OK) {
      ConnexionOuverte = true;
      return;
    }
    // libcurl closes the connection after any failure (with QUIT when it
    // still can): the next exchange opens a new session.
    ConnexionOuverte = false;
    // From here the order decides which message wins: the causes known from the state come before
    // those deduced from libcurl's code, which may only say that a callback stopped the transfer.
    if (Interrompu.load()) throw EAbort(ClientSmtp_RS_Interrompu());
    if (!TexteSecondAccueil.isEmpty()) throw Exception(Format(ClientSmtp_RS_SecondAccueil(), TexteSecondAccueil));
    if (code == CURLE_OPERATION_TIMEDOUT) throw Exception(ClientSmtp_RS_DelaiDepasse());
    // A server may reject a missing certificate after the client has finished its side of the
    // handshake, as in TLS 1.3. The failure then shows as a send or receive error, hence the three
    // codes.
    if (CertificatClientDemande && AucunCertificatClient &&
        (code == CURLE_SSL_CONNECT_ERROR || code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR))
      throw Exception(ClientSmtp_RS_CertificatClientAbsent() + AutoritesDemandees);
    const QString texteCurl = QString::fromUtf8(Erreur[0] ? Erreur : curl_easy_strerror(CURLcode(code)));
    // TLS and connection failures are named before any refusal: STARTTLS declined with a 454 gives
    // CURLE_USE_SSL_FAILED, 64, and is reported as a TLS error 0x00000040.
    switch (code) {
      case CURLE_USE_SSL_FAILED:
      case CURLE_SSL_CONNECT_ERROR:
      case CURLE_PEER_FAILED_VERIFICATION:
      case CURLE_SSL_CACERT_BADFILE:
      case CURLE_SSL_CERTPROBLEM:
        throw Exception(Format(ClientSmtp_RS_ErreurTLS(), Hexa8(uint32_t(code)), texteCurl));
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_CONNECT:
        throw Exception(Format(ClientSmtp_RS_ConnexionImpossible(), Url, texteCurl));
      default: break;
    }
    // The server's own refusal says more than libcurl's text, so it comes before the general
    // cases.
    if (!DernierRefus.isEmpty()) throw Exception(Format(ClientSmtp_RS_EchecEchange(), DernierRefus));
    if (code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR || code == CURLE_GOT_NOTHING ||
        code == CURLE_WEIRD_SERVER_REPLY)
      throw Exception(ClientSmtp_RS_Deconnecte());
    throw Exception(Format(ClientSmtp_RS_EchecEchange(), DerniereReponse.isEmpty() ? texteCurl : DerniereReponse));
  }

  // A command alone, on the session's connection (opened when needed).
  void Commande(const char* ACommande, bool AFermer) {
    // libcurl sends the custom text as the SMTP command, once it has connected, negotiated TLS and
    // authenticated if need be. With AFermer the connection is not kept after the answer.
    Preparer();
    curl_easy_setopt(Curl, CURLOPT_CUSTOMREQUEST, ACommande);
    curl_easy_setopt(Curl, CURLOPT_NOBODY, 1L);
    if (AFermer) curl_easy_setopt(Curl, CURLOPT_FORBID_REUSE, 1L);
    Executer();
  }

  // Opens the session with a harmless NOOP, which makes libcurl go through the greeting, EHLO, TLS
  // and authentication without any mail.
  void Ouvrir() {
    DerniereReponse.clear();
    try {
      Commande("NOOP", false);
    } catch (const EAbort&) {
      throw;
    } catch (const Exception&) {
      // A failure after an accepted EHLO without AUTH is put down to the missing offer, which
      // tells the user more than the original text.
      if (Parametres.AvecAuthentification && EhloAccepte && !AuthOfferte)
        throw Exception(ClientSmtp_RS_SansAuthentification());
      throw;
    }
    // The exchange can succeed without the credentials being used when the server offers no AUTH.
    // The session is then closed and refused, so no mail leaves unauthenticated against the
    // settings.
    if (Parametres.AvecAuthentification && !AuthOfferte) {
      Fermer();
      throw Exception(ClientSmtp_RS_SansAuthentification());
    }
  }

  void Fermer() {
    if (!ConnexionOuverte) return;
    try {
      // A last NOOP whose connection may not be reused: closing follows from that. A failure is
      // ignored because the session is being given up anyway.
      Commande("NOOP", true);
    } catch (const Exception&) {
    }
    ConnexionOuverte = false;
  }
};

TClientSmtp::TClientSmtp(const TypeParametresSmtp& AParametres, TCustomTraceur* ATraceur,
                         IAttenteRetourAsynchrone* AAttente)
    : FEtat(std::make_unique<TEtat>()) {
  // Checked first, so the rest can count on a server name, a port, a sender and, with
  // authentication, both credentials.
  if (AParametres.SontIncomplets()) throw Exception(ClientSmtp_RS_ParametresIncomplets());
  FEtat->Parametres = AParametres;
  FEtat->Traceur = ATraceur;
  FEtat->Attente = AAttente;
  FEtat->CertificatServeur = LireCertificatServeurStocke(AParametres.NomServeur);
  QString hote;
  // A machine without a known name still has to give one in EHLO. The name is percent-encoded
  // below because it becomes part of a URL.
  if (!NomHoteMachine(hote) || hote.isEmpty()) hote = QStringLiteral("localhost");
  // The URL's path is the name EHLO gives.
  FEtat->Url = (AParametres.TLSImplicite ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) +
               AParametres.NomServeur + QLatin1Char(':') + QString::number(AParametres.PortTcpServeur) +
               QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(hote));
  if (AParametres.AvecAuthentification) {
    FEtat->Login = AParametres.Identifiant.GetValeurEnClair().toUtf8();
    FEtat->MotDePasse = AParametres.MotDePasse.GetValeurEnClair().toUtf8();
  }
}

// Closing runs a real exchange, so the tracer and the waiting object must still exist at this
// point. The password is overwritten last because Preparer needs it for that exchange.
TClientSmtp::~TClientSmtp() {
  FEtat->Fermer();
  if (FEtat->Curl) curl_easy_cleanup(FEtat->Curl);
  FEtat->MotDePasse.fill('\0');
}

// Gives the stored certificate, as PEM text or as a file path, or an empty string when there is
// none or when the stored settings name another server. Names are compared without regard to case,
// and a missing server name does not exclude the certificate.
QString TClientSmtp::LireCertificatServeurStocke(const QString& ANomServeur) {
  TRegistre registre;
  const QString cle = QLatin1String(cCleParametresSmtp);
  const QString valeur = registre.LireUserClef(cle, QLatin1String(cValeurCertificatServeur)).trimmed();
  if (registre.WasError() || valeur.isEmpty()) return {};
  // The certificate is the one of the server the stored settings name.
  const QString serveur = registre.LireUserClef(cle, QStringLiteral("NomServeur")).trimmed();
  if (!registre.WasError() && !serveur.isEmpty() && serveur.compare(ANomServeur.trimmed(), Qt::CaseInsensitive) != 0)
    return {};
  return valeur;
}

// Replaces the stored certificate; Preparer reads it again for each exchange.
void TClientSmtp::DefinirCertificatServeur(const QString& APem) { FEtat->CertificatServeur = APem.trimmed(); }

void TClientSmtp::DefinirRacineMagasinsCertificats(const QString& ARacine) { FEtat->RacineMagasins = ARacine; }

void TClientSmtp::DebutSessionSmtp() {
  try {
    FEtat->Ouvrir();
  } catch (const Exception& e) {
    FEtat->Tracer(QStringLiteral("Exception : ") + e.Message());
    throw;
  }
}

// Turns CR, LF and CR LF alike into CR LF and ends the data with one: "a\nb\rc" becomes
// "a\r\nb\r\nc\r\n". Empty data give a single CR LF, so the mail handed to libcurl is never empty.
QByteArray TClientSmtp::NormaliserFinsDeLigne(const QByteArray& ADonnees) {
  QByteArray resultat;
  resultat.reserve(ADonnees.size() + ADonnees.size() / 32 + 2);
  for (qsizetype i = 0; i < ADonnees.size(); ++i) {
    const char c = ADonnees.at(i);
    if (c == '\r') {
      resultat.append("\r\n");
      // Skips the LF of a pair already written, which would otherwise add a blank line.
      if (i + 1 < ADonnees.size() && ADonnees.at(i + 1) == '\n') ++i;
    } else if (c == '\n') {
      resultat.append("\r\n");
    } else {
      resultat.append(c);
    }
  }
  if (!resultat.endsWith("\r\n")) resultat.append("\r\n");
  return resultat;
}

bool TClientSmtp::AdresseAcceptable(const QString& AAdresse) {
  // Refuses what could end the address or the command line: control characters, blanks and angle
  // brackets. The form of the address is not examined further, so "abc" passes.
  if (AAdresse.isEmpty()) return false;
  for (const QChar c : AAdresse)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSpace() || c == QLatin1Char('<') || c == QLatin1Char('>'))
      return false;
  return true;
}

void TClientSmtp::Envoyer(const QByteArray& ADonnees, const QStringList& ADestinataires) {
  TEtat& etat = *FEtat;
  // Reset first, so that the getters describe this call even when it fails before any exchange.
  etat.Issue = TypeIssueEnvoi::ieNonEnvoye;
  etat.EchecDeSession = false;
  etat.Donnees.clear();
  etat.Position = 0;
  // The sender guard: a sender of the internal domains confirms every
  // recipient outside them (no one to ask: the recipient is dropped).
  QStringList destinataires;
  auto interne = [](const QString& AAdresse) {
    for (const QString& domaine : DomainesInternes())
      if (AAdresse.contains(domaine, Qt::CaseInsensitive)) return true;
    return false;
  };
  const bool expediteurInterne = interne(etat.Parametres.AdresseExpediteur);
  for (const QString& adresse : ADestinataires) {
    if (expediteurInterne && !interne(adresse)) {
      const int32_t reponse = AfficherMessageSimple(
          true, Format(ClientSmtp_RS_ConfirmationEnvoi(), adresse, NomDomaineInterne()),
          ClientSmtp_RS_TitreConfirmationEnvoi(), TypeMessageSimple::tmsDialogue,
          TypeBoutonsMessage{TypeBoutonMessage::bmOK, TypeBoutonMessage::bmAnnuler}, nullptr, false, false, 0);
      // Any answer but OK drops this recipient only. If none is left, the call fails below for
      // want of a recipient.
      if (reponse != ResultatModalOK) continue;
    }
    destinataires.append(adresse);
  }
  try {
    if (destinataires.isEmpty()) throw Exception(ClientSmtp_RS_SansDestinataire());
    // An address that could carry a second command is refused before any.
    const QStringList adressesAVerifier = QStringList(destinataires) << etat.Parametres.AdresseExpediteur;
    for (const QString& adresse : adressesAVerifier)
      if (!AdresseAcceptable(adresse)) throw Exception(Format(ClientSmtp_RS_AdresseIncorrecte(), adresse));
    // The session's opening fails with its own text.
    if (!etat.ConnexionOuverte) {
      try {
        etat.Ouvrir();
      } catch (const Exception&) {
        // Set by hand because the mail's exchange has not begun and JugerEchec will not run; the
        // outcome stays ieNonEnvoye.
        etat.EchecDeSession = true;
        throw;
      }
    }
    try {
      etat.Preparer();
      const QByteArray expediteur = '<' + etat.Parametres.AdresseExpediteur.toLatin1() + '>';
      curl_easy_setopt(etat.Curl, CURLOPT_MAIL_FROM, expediteur.constData());
      curl_slist* liste = nullptr;
      std::vector<QByteArray> adresses;
      for (const QString& adresse : destinataires) {
        adresses.push_back('<' + adresse.toLatin1() + '>');
        liste = curl_slist_append(liste, adresses.back().constData());
      }
      // libcurl keeps the pointer to the list without copying it, so the list must last until
      // Executer returns; the guard frees it on every way out.
      std::unique_ptr<curl_slist, void (*)(curl_slist*)> garde(liste, &curl_slist_free_all);
      curl_easy_setopt(etat.Curl, CURLOPT_MAIL_RCPT, liste);
      // ASCII on the wire; every line ending CR LF before the dot-stuffing.
      QByteArray donnees = NormaliserFinsDeLigne(ADonnees);
      for (char& c : donnees)
        if (uchar(c) > 127) c = '?';
      etat.Donnees = std::move(donnees);
      etat.Position = 0;
      curl_easy_setopt(etat.Curl, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(etat.Curl, CURLOPT_READFUNCTION, &TEtat::SurLecture);
      curl_easy_setopt(etat.Curl, CURLOPT_READDATA, &etat);
      curl_easy_setopt(etat.Curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(etat.Donnees.size()));
      etat.Executer();
      etat.Donnees.clear();
      etat.Issue = TypeIssueEnvoi::ieEnvoye;
    } catch (const EAbort&) {
      // The outcome is judged while Donnees still holds the mail, since its size tells a doubtful
      // sending from one that did not finish.
      etat.JugerEchec(true);
      etat.Donnees.clear();
      throw;
    } catch (const Exception& e) {
      etat.JugerEchec(false);
      etat.Donnees.clear();
      QString message;
      if (destinataires.size() == 1) {
        message = Format(ClientSmtp_RS_NonDelivreA(), destinataires.first());
      } else {
        // By default one refused recipient makes libcurl fail the whole mail, so the message lists
        // them all.
        message = ClientSmtp_RS_NonDelivreAPlusieurs();
        for (const QString& adresse : destinataires) message += QStringLiteral("\r\n\t") + adresse;
      }
      message += QStringLiteral("\r\n") + e.Message();
      throw Exception(message);
    }
  } catch (const Exception& e) {
    // The one place where a failed sending is traced, with the final text that the caller
    // receives.
    etat.Tracer(QStringLiteral("Exception : ") + e.Message());
    throw;
  }
}

void TClientSmtp::FinSessionSmtp() {
  try {
    FEtat->Fermer();
  } catch (const Exception& e) {
    FEtat->Tracer(QStringLiteral("Exception ignorée : ") + e.Message());
  }
}

// Tries the settings without sending any mail: it opens the session, gives the sender in a MAIL
// FROM, then closes. The session is closed on failure too, and an error in the opening was already
// traced by DebutSessionSmtp.
void TClientSmtp::Tester() {
  DebutSessionSmtp();
  try {
    const QByteArray commande = "MAIL FROM:<" + FEtat->Parametres.AdresseExpediteur.toLatin1() + '>';
    // The address goes into a raw command here, so it is checked before the command is sent.
    if (!AdresseAcceptable(FEtat->Parametres.AdresseExpediteur))
      throw Exception(Format(ClientSmtp_RS_AdresseIncorrecte(), FEtat->Parametres.AdresseExpediteur));
    FEtat->Commande(commande.constData(), false);
  } catch (const Exception& e) {
    FEtat->Tracer(QStringLiteral("Exception : ") + e.Message());
    FinSessionSmtp();
    throw;
  }
  FinSessionSmtp();
}

void TClientSmtp::Interrompre() {
  // Nothing here lowers the flag again: after an interruption, each later exchange of this client
  // raises at once.
  FEtat->Interrompu.store(true);
  // On the main loop a silent server drives nothing: the wait itself ends.
  if (FEtat->Attente) FEtat->Attente->Interrompre();
}

// Applies to every client of the process, so it belongs before the first sending. The name is only
// shown in the confirmation; the domains alone decide who is internal.
void TClientSmtp::DefinirDomainesInternes(const QStringList& ADomaines, const QString& ANom) {
  DomainesInternes() = ADomaines;
  NomDomaineInterne() = ANom;
}

TClientSmtp::TypeIssueEnvoi TClientSmtp::GetIssueDernierEnvoi() const { return FEtat->Issue; }

// Tells a failure of the connection or session from a refusal of the mail itself, for which it
// stays false.
bool TClientSmtp::GetEchecDeSession() const { return FEtat->EchecDeSession; }

QString TClientSmtp::GetInfoTLS() const { return FEtat->InfoTLS; }

KS_CLASSE_DEFINIE(TClientSmtp)

}  // namespace ks
