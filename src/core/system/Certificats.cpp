/*
 * Keeps certificates as files in store folders and does the X.509 and signature work through
 * OpenSSL. An opened store holds only its folder's path: listings and searches reread the folder
 * on each call, then wrap what they find in certificate objects that hold an OpenSSL reference and
 * the path of the key file. The private key is not kept in memory; it is read from that file and
 * matched with the certificate at each signature. Failures are raised as Exception with a code
 * from errno or from OpenSSL's error queue, so stale errors are cleared before calls that report
 * through that queue.
 */
#include "core/system/Certificats.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/CheminsSousRacine.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"

namespace ks {

// In these texts %1 is the hexadecimal code and %2 its description, the order
// LeverErreurCertificat fills them in. ErreurOuvertureMagasin has the store's name first, so
// OuvrirMagasinCertificatsDans fills it itself.
KS_CHAINE_RESSOURCE(Certificats, ErreurSerialisation, "Erreur de sérialisation d'un certificat [0x%1] : %2")
KS_CHAINE_RESSOURCE(Certificats, ErreurDeserialisation, "Erreur de désérialisation d'un certificat [0x%1] : %2")
KS_CHAINE_RESSOURCE(Certificats, ErreurEmpreinte,
                    "Erreur d'évaluation de l'empreinte numérique d'un certificat [0x%1] : %2")
KS_CHAINE_RESSOURCE(Certificats, ErreurDroitsClePrivee,
                    "Impossible de modifier les droits du conteneur de la clé privée du certificat importé [0x%1] : %2")
KS_CHAINE_RESSOURCE(Certificats, ErreurAjout,
                    "Échec de l'ajout d'un certificat dans un magasin de certificats [0x%1] : %2")
KS_CHAINE_RESSOURCE(Certificats, ErreurOuvertureMagasin,
                    "Impossible d'ouvrir le magasin de certificats \"%1\" [0x%2] : %3")
KS_CHAINE_RESSOURCE(Certificats, ErreurAccesClePrivee, "Impossible d'accéder à la clé privée du certificat (0x%1) : %2")
KS_CHAINE_RESSOURCE(Certificats, ErreurDescripteur, "Le descripteur de sécurité n'a pas pu être créé [0x%1] : %2")
KS_CHAINE_RESSOURCE(Certificats, ErreurSignature, "Échec de l'opération de hachage (0x%1) : %2")

namespace {

// The largest certificate or key file read.
constexpr qint64 cTailleMaxFichierCertificat = 64 * 1024;
// Also a mask in AffecterDroitsClePrivee: a text that gives 0660 ends as 0660 & 0600 = 0600 on a
// key file.
constexpr uint32_t cModeFichierMagasin = 0600;

// A failure's code and text: OpenSSL's last error when it has one (its queue
// is emptied), else errno's.
struct TErreurCertificat {
  uint32_t Code;
  QString Texte;
};

TErreurCertificat ErreurErrnoCertificat(int ACode) {
  char tampon[256] = {};
  // This is the GNU form of strerror_r: the text it returns may lie elsewhere than in tampon, so
  // the returned pointer is read, not the buffer.
  const char* texte = strerror_r(ACode, tampon, sizeof tampon);
  return {uint32_t(ACode), QString::fromLocal8Bit(texte)};
}

// To be called straight after the failure, since a later call may change errno. ACodeSinon serves
// when neither OpenSSL nor errno holds an error.
TErreurCertificat ErreurCouranteCertificat(int ACodeSinon = EINVAL) {
  const unsigned long code = ERR_peek_last_error();
  if (code == 0) return ErreurErrnoCertificat(errno ? errno : ACodeSinon);
  char tampon[256] = {};
  ERR_error_string_n(code, tampon, sizeof tampon);
  // The rest of the queue goes too, so that a later failure is not reported with an error left
  // over from this one.
  ERR_clear_error();
  return {uint32_t(code), QString::fromUtf8(tampon)};
}

// Eight digits at least, padded with zeros: EINVAL, 22 on Linux, gives 00000016.
QString CodeHexaCertificat(uint32_t ACode) { return QString::number(ACode, 16).toUpper().rightJustified(8, u'0'); }

[[noreturn]] void LeverErreurCertificat(const TChaineRessource& AMessage, const TErreurCertificat& AErreur) {
  throw Exception(AMessage().arg(CodeHexaCertificat(AErreur.Code), AErreur.Texte));
}

struct TLibererX509Certificat {
  void operator()(X509* A) const { X509_free(A); }
};
using TX509Detenu = std::unique_ptr<X509, TLibererX509Certificat>;
struct TLibererBioCertificat {
  void operator()(BIO* A) const { BIO_free(A); }
};
using TBioCertificat = std::unique_ptr<BIO, TLibererBioCertificat>;

// One certificate from DER bytes (the whole of them), else from PEM.
TX509Detenu LireCertificat(const QByteArray& AOctets, bool APemAccepte) {
  ERR_clear_error();
  const auto* debut = reinterpret_cast<const unsigned char*>(AOctets.constData());
  const unsigned char* p = debut;
  TX509Detenu certificat(d2i_X509(nullptr, &p, long(AOctets.size())));
  // d2i_X509 moves p past the bytes it consumed, so p shows whether anything follows the
  // certificate. A 900-byte certificate with one stray byte after it leaves p at debut + 900, not
  // debut + 901, and is not accepted as DER.
  if (certificat && p == debut + AOctets.size()) return certificat;
  certificat.reset();
  if (!APemAccepte || AOctets.isEmpty()) {
    // A certificate refused only for its trailing bytes parsed without error, so the queue is
    // empty and errno has to carry the reason.
    if (ERR_peek_last_error() == 0) errno = EINVAL;
    return certificat;
  }
  // Drops the errors of the DER attempt, which say nothing about a PEM file.
  ERR_clear_error();
  // The BIO reads AOctets in place without copying, so AOctets must outlive it.
  TBioCertificat bio(BIO_new_mem_buf(AOctets.constData(), int(AOctets.size())));
  if (bio) certificat.reset(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
  return certificat;
}

// A file's bytes, when it is a regular file (not a link) of at most
// cTailleMaxFichierCertificat bytes; errno set otherwise.
bool LireFichierCertificat(const QString& AChemin, QByteArray& AOctets) {
  struct stat etat {};
  if (::lstat(QFile::encodeName(AChemin).constData(), &etat) != 0) return false;
  if (!S_ISREG(etat.st_mode) || etat.st_size > cTailleMaxFichierCertificat) {
    errno = S_ISREG(etat.st_mode) ? EFBIG : EINVAL;
    return false;
  }
  QFile fichier(AChemin);
  if (!fichier.open(QIODevice::ReadOnly)) {
    errno = EACCES;
    return false;
  }
  // Asks for one byte more than the limit: a file that grew after lstat then gives 65537 bytes and
  // is refused, where a read of exactly 65536 would cut it unnoticed.
  AOctets = fichier.read(cTailleMaxFichierCertificat + 1);
  if (AOctets.size() > cTailleMaxFichierCertificat) {
    errno = EFBIG;
    return false;
  }
  return true;
}

bool EstFichierRegulierMagasin(const QString& AChemin) {
  struct stat etat {};
  return ::lstat(QFile::encodeName(AChemin).constData(), &etat) == 0 && S_ISREG(etat.st_mode);
}

// Writes AOctets as the whole of AChemin (beside it, then renamed over it),
// then gives it AMode. The store's folder is its owner's alone, so the file
// is out of reach of others before its mode is set.
bool EcrireFichierMagasin(const QString& AChemin, const QByteArray& AOctets, uint32_t AMode) {
  TMemoryStream contenu(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  if (!EcrireFichierEntier(AChemin, contenu)) {
    // Gives the caller a code to report when the write failed without setting errno.
    if (!errno) errno = EIO;
    return false;
  }
  return ::chmod(QFile::encodeName(AChemin).constData(), mode_t(AMode)) == 0;
}

TDateTime DateDeAsn1(const ASN1_TIME* ATemps) {
  std::tm tm{};
  // A missing or unreadable time answers 0, the same value as for an empty certificate object.
  if (!ATemps || ASN1_TIME_to_tm(ATemps, &tm) != 1) return TDateTime(0.0);
  // Day 25569 is the Unix epoch in this count, and the fraction is the time of day: 1 January 1970
  // at 12:00 UTC is 43200 seconds, so 25569 + 0.5. timegm reads the fields as UTC; mktime would
  // shift the date by the local time zone.
  return TDateTime(25569.0 + double(timegm(&tm)) / 86400.0);
}

// An attribute's name as the platform's X.500 strings give it.
QString NomAttributSujet(const ASN1_OBJECT* AObjet) {
  const int nid = OBJ_obj2nid(AObjet);
  // These two come before the OpenSSL lookup because its short names for them differ: ST and
  // emailAddress.
  if (nid == NID_stateOrProvinceName) return QStringLiteral("S");
  if (nid == NID_pkcs9_emailAddress) return QStringLiteral("E");
  const char* court = nid == NID_undef ? nullptr : OBJ_nid2sn(nid);
  if (court) return QString::fromLatin1(court);
  char oid[128] = {};
  // The last argument asks for the dotted number instead of a name, so an attribute unknown to
  // OpenSSL still gets a label.
  OBJ_obj2txt(oid, sizeof oid, AObjet, 1);
  return QString::fromLatin1(oid);
}

// A value quoted as the platform's name strings quote it: between double
// quotes, inner quotes doubled, when it holds a separator or has blanks at
// its ends.
QString ValeurAttributSujet(const ASN1_STRING* AValeur) {
  unsigned char* utf8 = nullptr;
  const int longueur = ASN1_STRING_to_UTF8(&utf8, AValeur);
  // On a failed conversion nothing was allocated, and the value becomes an empty text without
  // quotes, unlike an attribute that is really empty.
  if (longueur < 0) return {};
  QString texte = QString::fromUtf8(reinterpret_cast<const char*>(utf8), longueur);
  OPENSSL_free(utf8);
  // An empty value is quoted as well, so it shows as a pair of quotes between the commas of the
  // joined subject.
  const bool citer = texte.isEmpty() || texte.front().isSpace() || texte.back().isSpace() ||
                     std::any_of(texte.begin(), texte.end(), [](QChar c) {
                       return QStringView(u",+=\"\r\n<>#;").contains(c);
                     });
  if (!citer) return texte;
  // Doubling comes before the outer quotes are added, which must stay single: a"b becomes "a""b".
  texte.replace(u'"', QStringLiteral("\"\""));
  return u'"' + texte + u'"';
}

QString TexteSujetCertificat(X509* ACertificat, uint32_t ATypeChaine) {
  const X509_NAME* nom = X509_get_subject_name(ACertificat);
  QStringList parties;
  for (int i = 0; nom && i < X509_NAME_entry_count(nom); ++i) {
    const X509_NAME_ENTRY* entree = X509_NAME_get_entry(nom, i);
    const QString valeur = ValeurAttributSujet(X509_NAME_ENTRY_get_data(entree));
    const ASN1_OBJECT* objet = X509_NAME_ENTRY_get_object(entree);
    // A type other than these two falls to the last branch, so an unknown ATypeChaine gives the
    // values alone, as CERT_SIMPLE_NAME_STR does.
    if (ATypeChaine == CERT_X500_NAME_STR) {
      parties << NomAttributSujet(objet) + u'=' + valeur;
    } else if (ATypeChaine == CERT_OID_NAME_STR) {
      char oid[128] = {};
      OBJ_obj2txt(oid, sizeof oid, objet, 1);
      parties << QString::fromLatin1(oid) + u'=' + valeur;
    } else {
      parties << valeur;
    }
  }
  return parties.join(QStringLiteral(", "));
}

TypeEmpreinteSha1 EmpreinteDeCertificat(X509* ACertificat) {
  TypeEmpreinteSha1 empreinte;
  unsigned int taille = 0;
  ERR_clear_error();
  // X509_digest is not told the room available, so Valeur must hold a whole SHA-1 digest, 20
  // bytes. The size is then compared, so a digest of another length is never returned.
  if (X509_digest(ACertificat, EVP_sha1(), empreinte.Valeur.data(), &taille) != 1 ||
      taille != empreinte.Valeur.size())
    LeverErreurCertificat(Certificats_RS_ErreurEmpreinte, ErreurCouranteCertificat(EIO));
  return empreinte;
}

// The mode of a security text; false for a text the program does not use.
bool ModeDuSddl(const QString& ASDDL, uint32_t& AMode) {
  // The texts are compared whole, not parsed: the same rights written in another order, case or
  // spacing are refused. AMode is left untouched when the answer is false.
  if (ASDDL == QLatin1String("D:NO_ACCESS_CONTROL") || ASDDL == QLatin1String("D:(D;;GA;;;NU)(A;;GA;;;WD)")) {
    AMode = 0660;
    return true;
  }
  if (ASDDL == QLatin1String("D:AI(A;;GA;;;SY)(A;;GA;;;BA)(A;;GR;;;BU)")) {
    AMode = 0600;
    return true;
  }
  return false;
}

// The platform's store names, created on first opening.
QString NomMagasinSysteme(const QString& ANom) {
  // Answers the spelling of this list, not the caller's, so that "my" and "MY" reach one folder on
  // a case-sensitive file system. An empty answer marks a store that is not created on opening.
  for (const char* nom : {"MY", "Root", "CA", "Trust", "TrustedPeople", "TrustedPublisher", "AuthRoot", "Disallowed"})
    if (ANom.compare(QLatin1String(nom), Qt::CaseInsensitive) == 0) return QLatin1String(nom);
  return {};
}

}  // namespace

void TLibererClePrivee::operator()(EVP_PKEY* ACle) const { EVP_PKEY_free(ACle); }

// Drops this context's reference only; the X509 lives on while another context shares it. A null
// pointer is accepted.
TContexteCertificat::~TContexteCertificat() { X509_free(Certificat); }

// ---------------------------------------------------------------------------

class TCertificat : public TObjetInterfacable, public virtual ICertificat {
  KS_CLASSE(TCertificat, TObjetInterfacable)
  KS_INTERFACES(ICertificat)
 public:
  TCertificat() : TObjetInterfacable(true) {}

  TContexteCertificat* GetContexte() override { return FContexte.get(); }
  void SetContexte(std::unique_ptr<TContexteCertificat> AContexte) override { FContexte = std::move(AContexte); }

  void Serialiser(QByteArray& AOctets) override {
    AOctets.clear();
    ERR_clear_error();
    // Starting from null makes i2d_X509 allocate the buffer itself; the bytes are copied into
    // AOctets, then the buffer goes back to OpenSSL.
    unsigned char* der = nullptr;
    const int taille = FContexte && FContexte->Certificat ? i2d_X509(FContexte->Certificat, &der) : -1;
    if (taille <= 0) LeverErreurCertificat(Certificats_RS_ErreurSerialisation, ErreurCouranteCertificat());
    AOctets = QByteArray(reinterpret_cast<const char*>(der), taille);
    OPENSSL_free(der);
  }

  void Deserialiser(const QByteArray& AOctets) override {
    errno = 0;
    // PEM is refused here, whereas EntreesMagasin accepts it for the files of a store.
    TX509Detenu certificat = LireCertificat(AOctets, false);
    if (!certificat) LeverErreurCertificat(Certificats_RS_ErreurDeserialisation, ErreurCouranteCertificat());
    // The new context is built aside and moved in last, so a failed read leaves FContexte as it
    // was. Its key path is empty: the key file of the former certificate is no longer linked to
    // this object.
    auto contexte = std::make_unique<TContexteCertificat>();
    contexte->Certificat = certificat.release();
    FContexte = std::move(contexte);
  }

  int32_t GetSujet(uint32_t ATypeChaine, QString& AChaine) override {
    AChaine = FContexte && FContexte->Certificat ? TexteSujetCertificat(FContexte->Certificat, ATypeChaine) : QString();
    // Counted in UTF-16 units: "FR, Quarn" has 9, so the answer is 10.
    return int32_t(AChaine.size()) + 1;
  }

  uint8_t GetUsages() override {
    if (!FContexte || !FContexte->Certificat) return 0;
    // Null comes back both when the extension is absent and when it does not decode, and both
    // answer 0. The list is a new structure owned here, hence the free after the loop.
    auto* usages = static_cast<EXTENDED_KEY_USAGE*>(
        X509_get_ext_d2i(FContexte->Certificat, NID_ext_key_usage, nullptr, nullptr));
    if (!usages) return 0;
    uint8_t resultat = 0;
    for (int i = 0; i < sk_ASN1_OBJECT_num(usages); ++i) {
      const int nid = OBJ_obj2nid(sk_ASN1_OBJECT_value(usages, i));
      // Usages other than these two are ignored; a certificate with both gives 1 | 2 = 3.
      if (nid == NID_client_auth) resultat |= cUsageAuthentificationClient;
      if (nid == NID_server_auth) resultat |= cUsageAuthentificationServeur;
    }
    EXTENDED_KEY_USAGE_free(usages);
    return resultat;
  }

  TDateTime GetDateDebutValidite() override {
    // The get0 call lends a pointer into the certificate, which must not be freed.
    return FContexte && FContexte->Certificat ? DateDeAsn1(X509_get0_notBefore(FContexte->Certificat)) : TDateTime(0.0);
  }
  TDateTime GetDateFinValidite() override {
    return FContexte && FContexte->Certificat ? DateDeAsn1(X509_get0_notAfter(FContexte->Certificat)) : TDateTime(0.0);
  }

  void GetEmpreinteSha1(TypeEmpreinteSha1& AEmpreinte) override {
    if (!FContexte || !FContexte->Certificat) LeverErreurCertificat(Certificats_RS_ErreurEmpreinte, ErreurErrnoCertificat(EINVAL));
    AEmpreinte = EmpreinteDeCertificat(FContexte->Certificat);
  }

  bool AClePrivee(bool& AAClePrivee) override {
    AAClePrivee = false;
    if (!FContexte || FContexte->FichierClePrivee.isEmpty()) return true;
    const QByteArray chemin = QFile::encodeName(FContexte->FichierClePrivee);
    // Only ENOENT counts as having no key. Another failure, such as a folder that cannot be
    // searched, answers false because the key may exist.
    if (::access(chemin.constData(), F_OK) != 0) return errno == ENOENT;
    if (!EstFichierRegulierMagasin(FContexte->FichierClePrivee) || ::access(chemin.constData(), R_OK) != 0) return false;
    AAClePrivee = true;
    return true;
  }

  void AffecterDroitsClePrivee(const QString& ASDDL) override {
    uint32_t mode = 0;
    if (!ModeDuSddl(ASDDL, mode)) LeverErreurCertificat(Certificats_RS_ErreurDroitsClePrivee, ErreurErrnoCertificat(EINVAL));
    if (!FContexte || FContexte->FichierClePrivee.isEmpty())
      LeverErreurCertificat(Certificats_RS_ErreurDroitsClePrivee, ErreurErrnoCertificat(ENOENT));
    // chmod follows links, so the type is tested first: a link in place of the key is refused and
    // its target keeps its mode.
    if (!EstFichierRegulierMagasin(FContexte->FichierClePrivee) ||
        ::chmod(QFile::encodeName(FContexte->FichierClePrivee).constData(), mode_t(mode & cModeFichierMagasin)) != 0)
      LeverErreurCertificat(Certificats_RS_ErreurDroitsClePrivee, ErreurErrnoCertificat(errno ? errno : ENOENT));
  }

  void Signer(const QByteArray& AOctets, QByteArray& ASignature) override {
    ASignature.clear();
    // Raises by itself when the key is missing, unreadable or not the certificate's, before any
    // signing starts; ASignature is already empty then.
    const TClePrivee cle = AcquerirClePriveeCertificat(FContexte.get());
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> contexte(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::size_t taille = 0;
    ERR_clear_error();
    const auto* donnees = reinterpret_cast<const unsigned char*>(AOctets.constData());
    // The first EVP_DigestSign has no output buffer and only gives the largest size the signature
    // can take.
    if (!contexte || EVP_DigestSignInit(contexte.get(), nullptr, EVP_sha1(), nullptr, cle.get()) != 1 ||
        EVP_DigestSign(contexte.get(), nullptr, &taille, donnees, std::size_t(AOctets.size())) != 1)
      LeverErreurCertificat(Certificats_RS_ErreurSignature, ErreurCouranteCertificat());
    QByteArray signature(qsizetype(taille), Qt::Uninitialized);
    // This call signs and sets taille to the length really written, which may be shorter than the
    // buffer; hence the truncate that follows.
    if (EVP_DigestSign(contexte.get(), reinterpret_cast<unsigned char*>(signature.data()), &taille, donnees,
                       std::size_t(AOctets.size())) != 1)
      LeverErreurCertificat(Certificats_RS_ErreurSignature, ErreurCouranteCertificat());
    signature.truncate(qsizetype(taille));
    // OpenSSL writes the most significant byte first. Bytes 01 02 03 leave as 03 02 01, so a check
    // with OpenSSL has to reverse them again.
    std::reverse(signature.begin(), signature.end());
    ASignature = signature;
  }

 private:
  // Null until SetContexte or Deserialiser fills it, which is why the methods that read the
  // certificate test it first.
  std::unique_ptr<TContexteCertificat> FContexte;
};

namespace {

// A counted certificate over a copy of AX509 and the key file AFichierCle.
Ptr<ICertificat> NouveauCertificatSur(X509* AX509, const QString& AFichierCle) {
  auto contexte = std::make_unique<TContexteCertificat>();
  // The X509 is shared by reference count, not duplicated. The caller keeps its own reference, and
  // the one added here is released by the context's destructor.
  X509_up_ref(AX509);
  contexte->Certificat = AX509;
  contexte->FichierClePrivee = AFichierCle;
  Ptr<TCertificat> certificat = Nouveau<TCertificat>();
  certificat->SetContexte(std::move(contexte));
  return certificat;
}

// One file of a store.
struct TEntreeMagasin {
  QString FichierCertificat;
  QString FichierCle;  // empty without key file
  TX509Detenu Certificat;
};

std::vector<TEntreeMagasin> EntreesMagasin(const QString& ADossier) {
  std::vector<TEntreeMagasin> entrees;
  QDir dossier(ADossier);
  // Sorted by name so that the first match of a search does not depend on the order the file
  // system lists files in. The suffix is matched in lower case only.
  const QStringList noms =
      dossier.entryList({QStringLiteral("*.cer")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::CaseSensitive,
                        QDir::Name);
  for (const QString& nom : noms) {
    const QString chemin = ADossier + u'/' + nom;
    QByteArray octets;
    // A file that cannot be read or parsed is skipped without an error, so one bad file does not
    // block the rest of the store.
    if (!LireFichierCertificat(chemin, octets)) continue;
    TX509Detenu certificat = LireCertificat(octets, true);
    // Clears what a failed parse queued; a later, unrelated failure would otherwise report it.
    ERR_clear_error();
    if (!certificat) continue;
    // Four characters are the length of ".cer": serveur.cer is paired with serveur.key. A key file
    // without its certificate is never listed.
    const QString cle = chemin.left(chemin.size() - 4) + QStringLiteral(".key");
    entrees.push_back({chemin, EstFichierRegulierMagasin(cle) ? cle : QString(), std::move(certificat)});
  }
  return entrees;
}

}  // namespace

class TMagasinCertificats : public TObjetInterfacable, public virtual IMagasinCertificats {
  KS_CLASSE(TMagasinCertificats, TObjetInterfacable)
  KS_INTERFACES(IMagasinCertificats)
 public:
  TMagasinCertificats() : TObjetInterfacable(true) {}

  const TPoigneeMagasinCertificats* GetHandle() override { return FHandle.get(); }
  void SetHandle(std::unique_ptr<TPoigneeMagasinCertificats> AHandle) override { FHandle = std::move(AHandle); }

  void GetCertificats(std::vector<Ptr<ICertificat>>& ACertificats) override {
    ACertificats.clear();
    if (!FHandle) return;
    // The entries are freed when the loop ends; the certificates handed out hold their own
    // references and remain valid.
    for (const TEntreeMagasin& entree : EntreesMagasin(FHandle->Dossier))
      ACertificats.push_back(NouveauCertificatSur(entree.Certificat.get(), entree.FichierCle));
  }

  void AjouterCertificat(ICertificat* ACertificat, const QString& ASDDL, Ptr<ICertificat>& ANouveau) override {
    ANouveau = nullptr;
    TContexteCertificat* source = ACertificat ? ACertificat->GetContexte() : nullptr;
    if (!FHandle || !source || !source->Certificat)
      LeverErreurCertificat(Certificats_RS_ErreurAjout, ErreurErrnoCertificat(EINVAL));
    // The text is checked before anything is written, so a refused one changes nothing in the
    // store. The mode itself is not used here: the rights are applied at the end, on the stored
    // key.
    if (!ASDDL.isEmpty()) {
      uint32_t mode = 0;
      if (!ModeDuSddl(ASDDL, mode)) LeverErreurCertificat(Certificats_RS_ErreurAjout, ErreurErrnoCertificat(EINVAL));
    }
    const TypeEmpreinteSha1 empreinte = EmpreinteDeCertificat(source->Certificat);
    const QString base = FHandle->Dossier + u'/' + EmpreinteSha1EnHexa(empreinte);
    const QString fichierCertificat = base + QStringLiteral(".cer");
    const QString fichierCle = base + QStringLiteral(".key");

    // The entries of the same certificate already there: replaced, their key
    // kept when the new one brings none.
    std::vector<TEntreeMagasin> anciennes;
    // The same certificate is recognised by its digest, not its file name, so a copy installed as
    // serveur.cer is found as well.
    for (TEntreeMagasin& entree : EntreesMagasin(FHandle->Dossier))
      if (EmpreinteDeCertificat(entree.Certificat.get()) == empreinte) anciennes.push_back(std::move(entree));
    QString sourceCle = source->FichierClePrivee;
    // The key brought by the new certificate wins; failing that, the first old entry with a key
    // supplies it.
    if (sourceCle.isEmpty() || !EstFichierRegulierMagasin(sourceCle))
      for (const TEntreeMagasin& ancienne : anciennes)
        if (!ancienne.FichierCle.isEmpty()) {
          sourceCle = ancienne.FichierCle;
          break;
        }

    QByteArray der;
    ACertificat->Serialiser(der);
    QByteArray cle;
    // The key is read into memory before any file is written or removed. When it already is the
    // target file, nothing is read, cle stays empty and that file is left in place.
    if (!sourceCle.isEmpty() && sourceCle != fichierCle && !LireFichierCertificat(sourceCle, cle))
      LeverErreurCertificat(Certificats_RS_ErreurAjout, ErreurErrnoCertificat(errno ? errno : EIO));
    // Remembered for the rollback below: if the key cannot be written, the certificate file is
    // removed only when this call created it.
    const bool existait = EstFichierRegulierMagasin(fichierCertificat);
    errno = 0;
    if (!EcrireFichierMagasin(fichierCertificat, der, cModeFichierMagasin))
      LeverErreurCertificat(Certificats_RS_ErreurAjout, ErreurErrnoCertificat(errno ? errno : EIO));
    if (!cle.isEmpty() && !EcrireFichierMagasin(fichierCle, cle, cModeFichierMagasin)) {
      // Taken before QFile::remove, which may change errno.
      const TErreurCertificat erreur = ErreurErrnoCertificat(errno ? errno : EIO);
      if (!existait) QFile::remove(fichierCertificat);
      LeverErreurCertificat(Certificats_RS_ErreurAjout, erreur);
    }
    std::fill(cle.begin(), cle.end(), '\0');
    // Old files go last, once the new ones are in place. The two paths that belong to the new
    // entry are skipped, or the loop would delete what was just written.
    for (const TEntreeMagasin& ancienne : anciennes) {
      if (ancienne.FichierCertificat == fichierCertificat) continue;
      QFile::remove(ancienne.FichierCertificat);
      if (!ancienne.FichierCle.isEmpty() && ancienne.FichierCle != fichierCle) QFile::remove(ancienne.FichierCle);
    }

    // Looked up on disk because the key may have been written just now, may have been there
    // before, or may not exist.
    const bool avecCle = EstFichierRegulierMagasin(fichierCle);
    ANouveau = NouveauCertificatSur(source->Certificat, avecCle ? fichierCle : QString());
    // Without a key a valid ASDDL has no effect, since the rights concern the key file alone.
    if (avecCle && !ASDDL.isEmpty()) ANouveau->AffecterDroitsClePrivee(ASDDL);
  }

  void ChercherParEmpreinte(const TypeEmpreinteSha1& AEmpreinte, Ptr<ICertificat>& ACertificat) override {
    ACertificat = nullptr;
    if (!FHandle) return;
    // Digests the content of each listed file instead of building a file name, so certificates
    // copied in under another name are found too.
    for (const TEntreeMagasin& entree : EntreesMagasin(FHandle->Dossier))
      if (EmpreinteDeCertificat(entree.Certificat.get()) == AEmpreinte) {
        ACertificat = NouveauCertificatSur(entree.Certificat.get(), entree.FichierCle);
        return;
      }
  }

  void ChercherParSujet(const QString& ASujet, Ptr<ICertificat>& ACertificat) override {
    ACertificat = nullptr;
    if (!FHandle) return;
    // A search for "quarn" finds "FR, Quarn, serveur". The match runs over the joined values, so
    // it may fall in any attribute, and the first file in name order wins.
    for (const TEntreeMagasin& entree : EntreesMagasin(FHandle->Dossier))
      if (TexteSujetCertificat(entree.Certificat.get(), CERT_SIMPLE_NAME_STR).contains(ASujet, Qt::CaseInsensitive)) {
        ACertificat = NouveauCertificatSur(entree.Certificat.get(), entree.FichierCle);
        return;
      }
  }

 private:
  // Null until SetHandle: listing and searches then answer nothing, while AjouterCertificat
  // raises.
  std::unique_ptr<TPoigneeMagasinCertificats> FHandle;
};

class TDroitsWindows : public TObjetInterfacable, public virtual IDroitsWindows {
  KS_CLASSE(TDroitsWindows, TObjetInterfacable)
  KS_INTERFACES(IDroitsWindows)
 public:
  // FAttributs points at FDescripteur inside this same object, so both pointers given out are
  // valid only while it lives, and a copy would still point into the original. The owner and group
  // are the effective ones at construction.
  TDroitsWindows(uint32_t AMode, bool AHeritable)
      : TObjetInterfacable(true), FDescripteur{::geteuid(), ::getegid(), AMode}, FAttributs{&FDescripteur, AHeritable} {}

  const TAttributsSecurite* GetAttributsSecurite() override { return &FAttributs; }
  const TDescripteurSecurite* GetDescripteurSecurite() override { return &FDescripteur; }

 private:
  TDescripteurSecurite FDescripteur;
  TAttributsSecurite FAttributs;
};

// ---------------------------------------------------------------------------

void CreerCertificat(Ptr<ICertificat>& ACertificat) { ACertificat = Nouveau<TCertificat>(); }

void CreerMagasinCertificats(Ptr<IMagasinCertificats>& AMagasin) { AMagasin = Nouveau<TMagasinCertificats>(); }

void OuvrirMagasinCertificatsDans(const QString& ARacine, const QString& ANom, Ptr<IMagasinCertificats>& AMagasin) {
  AMagasin = nullptr;
  // Does not return: a call to lever ends the opening with AMagasin still null.
  auto lever = [&ANom](int ACode) {
    const TErreurCertificat erreur = ErreurErrnoCertificat(ACode);
    throw Exception(Certificats_RS_ErreurOuvertureMagasin().arg(ANom, CodeHexaCertificat(erreur.Code), erreur.Texte));
  };
  // Refusing a leading dot rules out "." and ".." as well as hidden folders.
  if (ARacine.isEmpty() || !EstNomFichierSimple(ANom) || ANom.startsWith(u'.')) lever(EINVAL);
  const QString systeme = NomMagasinSysteme(ANom);
  // Final slashes are dropped because Dossier is later joined to file names with its own slash:
  // /data// becomes /data.
  QString racine = ARacine;
  while (racine.size() > 1 && racine.endsWith(u'/')) racine.chop(1);
  const QString dossier = racine + u'/' + (systeme.isEmpty() ? ANom : systeme);
  struct stat etat {};
  // Tested before CreerDossierPrive, which would otherwise create the folder and turn a mistyped
  // store name into a new empty store.
  if (systeme.isEmpty() && ::lstat(QFile::encodeName(dossier).constData(), &etat) != 0) lever(errno);
  // The folder is made, or made its owner's alone, here.
  if (!CreerDossierPrive(dossier)) lever(errno ? errno : EACCES);
  auto poignee = std::make_unique<TPoigneeMagasinCertificats>();
  // Nom keeps the caller's spelling, while Dossier uses the platform's: opening "my" gives Nom
  // "my" and a folder ending in /MY.
  poignee->Nom = ANom;
  poignee->Dossier = dossier;
  Ptr<TMagasinCertificats> magasin = Nouveau<TMagasinCertificats>();
  magasin->SetHandle(std::move(poignee));
  AMagasin = magasin;
}

TClePrivee AcquerirClePriveeCertificat(const TContexteCertificat* AContexte) {
  if (!AContexte || !AContexte->Certificat || AContexte->FichierClePrivee.isEmpty())
    LeverErreurCertificat(Certificats_RS_ErreurAccesClePrivee, ErreurErrnoCertificat(ENOENT));
  QByteArray octets;
  errno = 0;
  if (!LireFichierCertificat(AContexte->FichierClePrivee, octets))
    LeverErreurCertificat(Certificats_RS_ErreurAccesClePrivee, ErreurErrnoCertificat(errno ? errno : EIO));
  // Makes sure that the error reported for an unreadable key comes from this attempt.
  ERR_clear_error();
  TBioCertificat bio(BIO_new_mem_buf(octets.constData(), int(octets.size())));
  // No pass phrase is ever asked (a key protected by one does not read).
  TClePrivee cle(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, [](char*, int, int, void*) { return 0; }, nullptr)
                     : nullptr);
  // Overwritten only after the parse, since the BIO reads this buffer in place.
  std::fill(octets.begin(), octets.end(), '\0');
  if (!cle) LeverErreurCertificat(Certificats_RS_ErreurAccesClePrivee, ErreurCouranteCertificat());
  // A key file that belongs to another certificate is refused here; it would otherwise produce
  // signatures that the certificate's public key does not verify.
  if (X509_check_private_key(AContexte->Certificat, cle.get()) != 1)
    LeverErreurCertificat(Certificats_RS_ErreurAccesClePrivee, ErreurCouranteCertificat());
  return cle;
}

void CreerDroitsWindows(const QString& ASDDL, bool AHeritable, Ptr<IDroitsWindows>& ADroits) {
  ADroits = nullptr;
  uint32_t mode = 0;
  if (!ModeDuSddl(ASDDL, mode)) LeverErreurCertificat(Certificats_RS_ErreurDescripteur, ErreurErrnoCertificat(EINVAL));
  // The mode is passed on as the text gives it, 0660 included; the limit to 0600 applies to key
  // files only. AHeritable is merely recorded in HeriterHandle.
  ADroits = Nouveau<TDroitsWindows>(mode, AHeritable);
}

}  // namespace ks
