/*
 * Turns host descriptors into bytes and back, either in fixed binary layouts or as an XML
 * document. Serialiser picks the form from the requested version, while Deserialiser finds it from
 * the buffer: size limit first, then the XML mark, then an exact size in a layout table. Both
 * directions share the tables and the small text, integer and version helpers, so an offset is
 * changed in one place. The XML form passes through the base class, which calls the derived
 * EcrireNoeudXml and LireNoeudXml. A read fills the object in place, and fields that the form does
 * not carry keep their earlier values.
 */
#include "network/acces/EnvoiHost.h"

#include <algorithm>
#include <cstring>

#include "core/application/DictionnaireExtensions.h"
#include "core/text/PageCodeAnsi.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "database/formats/NetDatabaseFormatter.h"

namespace ks {

namespace {

// Capacities of the short texts.
constexpr int32_t CapaciteNomFichierHost = 50;
// With its length byte the text takes 32 bytes, offsets 51 to 82. Three server layouts put the
// port right behind it at 83; the other two leave one byte unused and start the port at 84.
constexpr int32_t CapaciteHostHost = 31;
// 255 is the largest length that a single length byte can state, so a short text cannot be given a
// higher capacity.
constexpr int32_t CapaciteNomApplicationHost = 255;
constexpr int32_t CapaciteIdentifiantBaseHost = 40;
// Applies to the XML read alone, as no binary layout has a slot for this text.
constexpr int32_t CapaciteStrVersionHost = 255;

// The offsets of one server layout (-1: not carried).
struct TypeDispositionServeur {
  TypeVersionHostServeur Version;
  // Byte offsets from the start of the buffer. PortTcp and BlocVersion are used without a test for
  // -1, so a layout must give both; the other three may be absent.
  int32_t Taille, PortTcp, NomApplication, BlocVersion, IdentServeurDonnees, IdentifiantBase;
};
// Sizes must stay distinct, since Deserialiser knows a layout by its size alone. They follow from
// the last slot: in VHS_HostServeur3 the base identifier starts at 361 and takes 1 + 40 bytes,
// giving 402. A slot reaching past Taille would be written outside the buffer.
constexpr TypeDispositionServeur DispositionsServeur[] = {
    {TypeVersionHostServeur::VHS_HostServeurOldVM1, 108, 84, -1, 92, -1, -1},
    {TypeVersionHostServeur::VHS_HostServeur1, 360, 84, 88, 344, -1, -1},
    {TypeVersionHostServeur::VHS_HostServeurOldVM, 109, 83, -1, 89, 105, -1},
    {TypeVersionHostServeur::VHS_HostServeur2, 361, 83, 85, 341, 357, -1},
    {TypeVersionHostServeur::VHS_HostServeur3, 402, 83, 85, 341, 357, 361},
};
constexpr int32_t PositionNomFichierServeur = 0;
// The file name takes 1 + 50 bytes from offset 0, which puts the host at 51 in all five layouts.
constexpr int32_t PositionHostServeur = 51;

// Has no offset for the process kind, which is byte 0 in all three layouts.
struct TypeDispositionClient {
  TypeVersionHostClient Version;
  int32_t Taille, GenreProduit, Host, BlocVersion;
};
// The product byte of VHC_HostClientAvant2013 moves the host from 1 to 2 and the version block
// from 289 to 290, hence 306 bytes instead of 305. Here too the sizes must differ for the read to
// tell the layouts apart.
constexpr TypeDispositionClient DispositionsClient[] = {
    {TypeVersionHostClient::VHC_HostClientOldVM, 53, -1, 1, 37},
    {TypeVersionHostClient::VHC_HostClientAvant2012, 305, -1, 1, 289},
    {TypeVersionHostClient::VHC_HostClientAvant2013, 306, 1, 2, 290},
};

// Cuts after the conversion to ANSI, so the capacity counts stored bytes. The caller must have
// sized the buffer for the slot, as memcpy does not check.
void EcrireChaineCourteHost(QByteArray& ABuffer, int32_t APosition, int32_t ACapacite, const QString& ATexte) {
  const QByteArray ansi = ChaineEnAnsi(ATexte).left(ACapacite);
  ABuffer[APosition] = char(uint8_t(ansi.size()));
  std::memcpy(ABuffer.data() + APosition + 1, ansi.constData(), std::size_t(ansi.size()));
}

QString LireChaineCourteHost(const QByteArray& ABuffer, int32_t APosition, int32_t ACapacite) {
  // The length byte comes from the peer and can reach 255. With a capacity of 31, a stored 200
  // reads 31 characters, so the read stays in its slot instead of running into the next field or
  // past the end.
  const int32_t longueur = std::min<int32_t>(uint8_t(ABuffer[APosition]), ACapacite);
  return AnsiEnChaine(ABuffer.constData() + APosition + 1, longueur);
}

// Shifting makes the result independent of the machine's byte order: 8080 is 0x1F90 and goes out
// as 90 1F.
void EcrireEntierHost(QByteArray& ABuffer, int32_t APosition, uint32_t AValeur, int ANombreOctets) {
  for (int i = 0; i < ANombreOctets; ++i) ABuffer[APosition + i] = char(uint8_t(AValeur >> (8 * i)));
}

uint32_t LireEntierHost(const QByteArray& ABuffer, int32_t APosition, int ANombreOctets) {
  uint32_t v = 0;
  // The cast to uint8_t comes first because char may be signed: 0x90 would otherwise widen to
  // 0xFFFFFF90 and set the higher bytes.
  for (int i = 0; i < ANombreOctets; ++i) v |= uint32_t(uint8_t(ABuffer[APosition + i])) << (8 * i);
  return v;
}

void EcrireBlocVersionHost(QByteArray& ABuffer, int32_t APosition, const TypeVersion& AVersion) {
  // The index test keeps a short version from being read past its end: {7, 1} gives 7, 1, 0, 0.
  // Components after the fourth are dropped.
  for (int i = 0; i < 4; ++i)
    EcrireEntierHost(ABuffer, APosition + 4 * i, i < int(AVersion.Numeros.size()) ? AVersion.Numeros[std::size_t(i)] : 0, 4);
}

TypeVersion LireBlocVersionHost(const QByteArray& ABuffer, int32_t APosition) {
  std::vector<uint8_t> numeros(4);
  for (int i = 0; i < 4; ++i) numeros[std::size_t(i)] = uint8_t(ABuffer[APosition + 4 * i]);
  return TypeVersion(std::move(numeros));
}

// Enumeration names of the XML layout.
const char* const NomsGenreProcess[] = {"GP_Inconnu", "GP_Controleur", "GP_Serveur", "GP_Client",
                                        "GP_ServeurHttp", "GP_Relais", "GP_ServiceWeb"};
// The position is the numeric value of the product. The empty entry holds place 7 so that
// PQS_OUTIL stays at 8.
const char* const NomsGenreProduit[] = {"PQS_NONASSIGNE", "PQS_BRIVOLA", "PQS_ZOL", "PQS_VELMARA", "PQS_KS",
                                        "PQS_BASEUTILISATEUR", "PQS_CSTEST", "", "PQS_OUTIL"};
// The order must follow the enumeration, because the read casts the index found here straight to
// TypePaysDistribution.
const char* const NomsPaysDistribution[] = {"FRANCE", "ITALIE", "BELGIQUE", "SUISSE",
                                            "PAYSBAS", "ALLEMAGNE", "ANGLETERRE", "MAROC"};
// Returns the position of an exact, case-sensitive match, or -1. N is deduced from the table, so a
// longer table needs no change here.
template <std::size_t N>
int IndiceNomHost(const char* const (&ANoms)[N], const QString& ANom) {
  // Without this test an empty element would match the empty entry at place 7 of the product
  // names.
  if (ANom.isEmpty()) return -1;
  for (std::size_t i = 0; i < N; ++i)
    if (ANom == QLatin1String(ANoms[i])) return int(i);
  return -1;
}

void AjouterValeurHost(TNoeudXml& ANoeud, const QString& ANom, const QString& AValeur) {
  ANoeud.AjouterElement(ANom).SetTexte(AValeur);
}

// The text of the first child ANom, cut to ACapacite; false when absent.
bool LireTexteHost(const TNoeudXml& ANoeud, const char* ANom, int32_t ACapacite, QString& ATexte) {
  // A missing element leaves ATexte as it was, so callers can pass a field directly and keep its
  // earlier value. An element that is present but empty counts as found.
  const TNoeudXml enfant = ANoeud.PremierElementEnfant(QString::fromLatin1(ANom));
  if (!enfant) return false;
  ATexte = enfant.Texte();
  // The capacity counts UTF-16 units here. With 31, a text whose unit at index 30 opens a pair is
  // cut to 30.
  if (ATexte.size() > ACapacite) {
    // Never half of a surrogate pair.
    ATexte.truncate(ATexte.at(ACapacite - 1).isHighSurrogate() ? ACapacite - 1 : ACapacite);
  }
  return true;
}

// Accepts 0 to AMaximum: for a port, 65535 passes and 65536 is refused. AValeur is written on
// success alone, and the callers' narrowing casts rely on this range.
bool LireEntierXmlHost(const TNoeudXml& ANoeud, const char* ANom, int64_t AMaximum, int64_t& AValeur) {
  QString texte;
  if (!LireTexteHost(ANoeud, ANom, 32, texte)) return false;
  int64_t v = 0;
  if (!TryStrToInt64(texte.trimmed(), v) || v < 0 || v > AMaximum) return false;
  AValeur = v;
  return true;
}

// Used to ask for the display version when a binary server descriptor is read.
TypeGenreApplicationQuarn GenreApplicationDuProcess(TypeGenreProcess AGenre) {
  switch (AGenre) {
    case TypeGenreProcess::GP_Serveur: return TypeGenreApplicationQuarn::GAQ_ServeurDonnees;
    case TypeGenreProcess::GP_Client: return TypeGenreApplicationQuarn::GAQ_Client;
    case TypeGenreProcess::GP_ServeurHttp: return TypeGenreApplicationQuarn::GAQ_ServeurHttp;
    case TypeGenreProcess::GP_Relais: return TypeGenreApplicationQuarn::GAQ_Relais;
    case TypeGenreProcess::GP_ServiceWeb: return TypeGenreApplicationQuarn::GAQ_ServiceWeb;
    default: return TypeGenreApplicationQuarn::GAQ_Indefini;  // the controller has no kind of its own here
  }
}

// Cannot mistake a binary descriptor written here for XML: '<' is 60, while the first byte is a
// file name length of at most 50 for a server, or a process kind of at most 6 for a client.
bool EstXmlHost(const QByteArray& ABuffer) { return ABuffer.size() > 2 && ABuffer[0] == '<' && ABuffer[1] == '?'; }

}  // namespace

// --- Common part ---

bool TEnvoiHost::MemeContenu(const TEnvoiHost& AAutre) const {
  // Not virtual: each derived class has its own version that calls this one first, so a comparison
  // through a base reference covers the common fields alone.
  return FGenreProduit == AAutre.FGenreProduit && FNomApplication == AAutre.FNomApplication &&
         FGenreProcess == AAutre.FGenreProcess && FVersion.Numeros == AAutre.FVersion.Numeros &&
         FStrVersion == AAutre.FStrVersion && FPaysDeDistribution == AAutre.FPaysDeDistribution;
}

// FNomApplication gets no element, so an XML read leaves that field untouched.
void TEnvoiHost::EcrireNoeudXml(TNoeudXml& ANoeud) const {
  // The remainder keeps the index inside the seven names, whatever value the field holds.
  AjouterValeurHost(ANoeud, QStringLiteral("GenreProcess"), QString::fromLatin1(NomsGenreProcess[int(FGenreProcess) % 7]));
  AjouterValeurHost(ANoeud, QStringLiteral("GenreProduit"),
                    QString::fromLatin1(NomsGenreProduit[std::min<int>(int(FGenreProduit), 8)]));
  // Repeats the element in component order; the read rebuilds the version from that order, so it
  // is part of the format.
  for (uint8_t numero : FVersion.Numeros) AjouterValeurHost(ANoeud, QStringLiteral("NumeroVersion"), QString::number(numero));
  AjouterValeurHost(ANoeud, QStringLiteral("StrVersion"), FStrVersion);
  AjouterValeurHost(ANoeud, QStringLiteral("PaysDistribution"),
                    QString::fromLatin1(NomsPaysDistribution[int(FPaysDeDistribution) % 8]));
}

// The process and product kinds are the elements required here; the display version and the
// country may be missing. A false result does not undo the fields already set.
bool TEnvoiHost::LireNoeudXml(const TNoeudXml& ANoeud) {
  bool complet = true;
  QString texte;
  int indice = -1;
  if (LireTexteHost(ANoeud, "GenreProcess", 64, texte) && (indice = IndiceNomHost(NomsGenreProcess, texte)) >= 0)
    FGenreProcess = TypeGenreProcess(indice);
  else
    complet = false;
  if (LireTexteHost(ANoeud, "GenreProduit", 64, texte) && (indice = IndiceNomHost(NomsGenreProduit, texte)) >= 0)
    FGenreProduit = TypeProduitQuarnSolvane(indice);
  else
    complet = false;
  const std::vector<TNoeudXml> numeros = ANoeud.ElementsEnfants(QStringLiteral("NumeroVersion"));
  // Stops before FVersion is touched: 255 elements pass, 256 are refused.
  if (int32_t(numeros.size()) > NombreMaximalNumerosVersionHost) return false;
  std::vector<uint8_t> version;
  for (const TNoeudXml& n : numeros) {
    int32_t v = 0;
    // An unreadable component is skipped and marks the read incomplete. The ones after it move up,
    // so 7, x, 2 gives 7, 2.
    if (!TryStrToInt(n.Texte().trimmed(), v)) {
      complet = false;
      continue;
    }
    version.push_back(uint8_t(v));
  }
  FVersion = TypeVersion(std::move(version));
  // The result is ignored because this element is optional.
  LireTexteHost(ANoeud, "StrVersion", CapaciteStrVersionHost, FStrVersion);
  if (LireTexteHost(ANoeud, "PaysDistribution", 64, texte) && (indice = IndiceNomHost(NomsPaysDistribution, texte)) >= 0)
    FPaysDeDistribution = TypePaysDistribution(indice);
  return complet;
}

// The virtual call lets the derived class add its own elements under the same root.
QByteArray TEnvoiHost::SerialiserXml() const {
  TDocumentXml document;
  TNoeudXml racine = document.CreerElementDocument(QStringLiteral("Root"));
  EcrireNoeudXml(racine);
  return document.EnOctets();
}

bool TEnvoiHost::DeserialiserXml(const QByteArray& ABuffer) {
  std::unique_ptr<TDocumentXml> document;
  try {
    // A malformed document raises EXmlErreur, which becomes a plain false so that callers need no
    // handler.
    document = TDocumentXml::ChargerOctets(ABuffer);
  } catch (const EXmlErreur&) {
    return false;
  }
  // A missing document or root gives an empty node, which the next line turns into false before
  // any field is read.
  const TNoeudXml racine = document ? document->ElementDocument() : TNoeudXml();
  return racine && LireNoeudXml(racine);
}

// --- Server ---

void TEnvoiHostServeur::EcrireNoeudXml(TNoeudXml& ANoeud) const {
  // The base goes first, so the common elements precede the server's own in the document.
  TEnvoiHost::EcrireNoeudXml(ANoeud);
  AjouterValeurHost(ANoeud, QStringLiteral("NomFichier"), FNomFichier);
  AjouterValeurHost(ANoeud, QStringLiteral("Host"), FHost);
  AjouterValeurHost(ANoeud, QStringLiteral("PortTcp"), QString::number(FPortTCP));
  AjouterValeurHost(ANoeud, QStringLiteral("IdentServeurDonnees"), QString::number(FIdentServeurDonnees));
  AjouterValeurHost(ANoeud, QStringLiteral("IdentifiantBase"), FIdentifiantBase);
}

bool TEnvoiHostServeur::LireNoeudXml(const TNoeudXml& ANoeud) {
  bool complet = TEnvoiHost::LireNoeudXml(ANoeud);
  // &= evaluates its right side even when complet is already false. With && the reading would stop
  // at the first gap and later values would be lost.
  complet &= LireTexteHost(ANoeud, "NomFichier", CapaciteNomFichierHost, FNomFichier);
  complet &= LireTexteHost(ANoeud, "Host", CapaciteHostHost, FHost);
  int64_t v = 0;
  if (LireEntierXmlHost(ANoeud, "PortTcp", 0xFFFF, v))
    FPortTCP = uint16_t(v);
  else
    complet = false;
  if (LireEntierXmlHost(ANoeud, "IdentServeurDonnees", 0xFFFFFFFF, v))
    FIdentServeurDonnees = uint32_t(v);
  else
    complet = false;
  complet &= LireTexteHost(ANoeud, "IdentifiantBase", CapaciteIdentifiantBaseHost, FIdentifiantBase);
  return complet;
}

void TEnvoiHostServeur::Serialiser(TypeVersionHostServeur AVersion, QByteArray& ABuffer) const {
  // Cleared first, so a version found in no table leaves an empty buffer.
  ABuffer.clear();
  if (AVersion == TypeVersionHostServeur::VHS_HostServeur) {
    ABuffer = SerialiserXml();
    return;
  }
  for (const TypeDispositionServeur& d : DispositionsServeur) {
    if (d.Version != AVersion) continue;
    // Zero filling covers the gaps and the unused tail of each text slot, so equal fields give
    // equal bytes.
    ABuffer = QByteArray(d.Taille, '\0');
    EcrireChaineCourteHost(ABuffer, PositionNomFichierServeur, CapaciteNomFichierHost, FNomFichier);
    EcrireChaineCourteHost(ABuffer, PositionHostServeur, CapaciteHostHost, FHost);
    EcrireEntierHost(ABuffer, d.PortTcp, FPortTCP, 2);
    if (d.NomApplication >= 0) EcrireChaineCourteHost(ABuffer, d.NomApplication, CapaciteNomApplicationHost, FNomApplication);
    EcrireBlocVersionHost(ABuffer, d.BlocVersion, FVersion);
    if (d.IdentServeurDonnees >= 0) EcrireEntierHost(ABuffer, d.IdentServeurDonnees, FIdentServeurDonnees, 4);
    if (d.IdentifiantBase >= 0)
      EcrireChaineCourteHost(ABuffer, d.IdentifiantBase, CapaciteIdentifiantBaseHost, FIdentifiantBase);
    return;
  }
}

bool TEnvoiHostServeur::Deserialiser(const QByteArray& ABuffer, TypeVersionHostServeur& AVersion) {
  // Tested before anything looks at the content, which bounds the work done for a peer.
  if (ABuffer.size() > TailleMaximaleEnvoiHost) return false;
  if (EstXmlHost(ABuffer)) {
    // Set before parsing, so the caller learns the layout even when the XML read answers false.
    AVersion = TypeVersionHostServeur::VHS_HostServeur;
    return DeserialiserXml(ABuffer);
  }
  for (const TypeDispositionServeur& d : DispositionsServeur) {
    // An exact match guarantees that the offsets of the layout fall inside the buffer; the helpers
    // below do not check them.
    if (d.Taille != ABuffer.size()) continue;
    AVersion = d.Version;
    FNomFichier = LireChaineCourteHost(ABuffer, PositionNomFichierServeur, CapaciteNomFichierHost);
    FHost = LireChaineCourteHost(ABuffer, PositionHostServeur, CapaciteHostHost);
    FPortTCP = uint16_t(LireEntierHost(ABuffer, d.PortTcp, 2));
    if (d.NomApplication >= 0) FNomApplication = LireChaineCourteHost(ABuffer, d.NomApplication, CapaciteNomApplicationHost);
    FVersion = LireBlocVersionHost(ABuffer, d.BlocVersion);
    if (d.IdentServeurDonnees >= 0) FIdentServeurDonnees = LireEntierHost(ABuffer, d.IdentServeurDonnees, 4);
    if (d.IdentifiantBase >= 0)
      FIdentifiantBase = LireChaineCourteHost(ABuffer, d.IdentifiantBase, CapaciteIdentifiantBaseHost);
    // The product from the application name, when none is known.
    if (FGenreProduit == TypeProduitQuarnSolvane::PQS_NONASSIGNE && d.NomApplication >= 0) {
      // Tries the products in numeric order and stops at the first whose name equals the
      // application name; 7 is skipped as it has no name in the table above. With no match the
      // product stays unassigned.
      for (int p = 0; p <= 8; ++p) {
        if (p == 7) continue;
        if (NomProduitQuarnSolvane(TypeProduitQuarnSolvane(p)) == FNomApplication) {
          FGenreProduit = TypeProduitQuarnSolvane(p);
          break;
        }
      }
    }
    // Binary layouts carry no display version.
    if (FStrVersion.isEmpty()) {
      Ptr<IInformationApplication> information;
      // Runs after the product search because the label depends on the product. The process kind
      // is not in the binary layouts, so the value set by the caller before the read is the one
      // used.
      if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(information))
        FStrVersion = information->LibelleVersionAutre(FVersion, int32_t(FVersion.Numeros.size()), 0,
                                                       GenreApplicationDuProcess(FGenreProcess), FGenreProduit);
    }
    return true;
  }
  return false;
}

bool TEnvoiHostServeur::MemeContenu(const TEnvoiHostServeur& AAutre) const {
  return TEnvoiHost::MemeContenu(AAutre) && FNomFichier == AAutre.FNomFichier && FHost == AAutre.FHost &&
         FPortTCP == AAutre.FPortTCP && FIdentServeurDonnees == AAutre.FIdentServeurDonnees &&
         FIdentifiantBase == AAutre.FIdentifiantBase;
}

// An old client gets a binary answer of 109 or 361 bytes. VHC_HostClient, or a value outside the
// list, gets XML.
TypeVersionHostServeur TEnvoiHostServeur::GetVersionDepuisClient(TypeVersionHostClient AVersionClient) {
  switch (AVersionClient) {
    case TypeVersionHostClient::VHC_HostClientOldVM: return TypeVersionHostServeur::VHS_HostServeurOldVM;
    case TypeVersionHostClient::VHC_HostClientAvant2012:
    case TypeVersionHostClient::VHC_HostClientAvant2013: return TypeVersionHostServeur::VHS_HostServeur2;
    case TypeVersionHostClient::VHC_HostClient: break;
  }
  return TypeVersionHostServeur::VHS_HostServeur;
}

// --- Client ---

void TEnvoiHostClient::EcrireNoeudXml(TNoeudXml& ANoeud) const {
  TEnvoiHost::EcrireNoeudXml(ANoeud);
  AjouterValeurHost(ANoeud, QStringLiteral("Host"), FHost);
  for (uint32_t adresse : FAdressesIpLocales)
    AjouterValeurHost(ANoeud, QStringLiteral("AdresseIpLocale"), QString::number(adresse));
  // The leading separator encloses the first name in ";" on both sides, as the read expects.
  QString options = QStringLiteral(";");
  if (FOptions.Contient(TypeOptionLancement::OL_MiseAJour)) options += QStringLiteral("MAJ;");
  AjouterValeurHost(ANoeud, QStringLiteral("Options"), options);
}

bool TEnvoiHostClient::LireNoeudXml(const TNoeudXml& ANoeud) {
  bool complet = TEnvoiHost::LireNoeudXml(ANoeud);
  complet &= LireTexteHost(ANoeud, "Host", CapaciteHostHost, FHost);
  const std::vector<TNoeudXml> adresses = ANoeud.ElementsEnfants(QStringLiteral("AdresseIpLocale"));
  // Refused before the list is cleared, so the earlier addresses remain.
  if (int32_t(adresses.size()) > NombreMaximalAdressesIpHost) return false;
  // Makes a read into a used object replace the addresses instead of adding to them.
  FAdressesIpLocales.clear();
  for (const TNoeudXml& n : adresses) {
    int64_t v = 0;
    if (!TryStrToInt64(n.Texte().trimmed(), v) || v < 0 || v > 0xFFFFFFFFLL) {
      complet = false;
      continue;
    }
    FAdressesIpLocales.push_back(uint32_t(v));
  }
  QString options;
  // A missing Options element therefore means no option, and it does not make the read incomplete.
  FOptions = {};
  if (LireTexteHost(ANoeud, "Options", 1024, options) &&
      options.contains(QStringLiteral(";MAJ;")))
    FOptions.Inclure(TypeOptionLancement::OL_MiseAJour);
  return complet;
}

void TEnvoiHostClient::Serialiser(TypeVersionHostClient AVersion, QByteArray& ABuffer) const {
  ABuffer.clear();
  if (AVersion == TypeVersionHostClient::VHC_HostClient) {
    ABuffer = SerialiserXml();
    return;
  }
  for (const TypeDispositionClient& d : DispositionsClient) {
    if (d.Version != AVersion) continue;
    ABuffer = QByteArray(d.Taille, '\0');
    // The three layouts share this byte: GP_Client is written as 03.
    ABuffer[0] = char(uint8_t(FGenreProcess));
    if (d.GenreProduit >= 0) ABuffer[d.GenreProduit] = char(uint8_t(FGenreProduit));
    EcrireChaineCourteHost(ABuffer, d.Host, CapaciteHostHost, FHost);
    EcrireBlocVersionHost(ABuffer, d.BlocVersion, FVersion);
    return;
  }
}

bool TEnvoiHostClient::MemeContenu(const TEnvoiHostClient& AAutre) const {
  return TEnvoiHost::MemeContenu(AAutre) && FHost == AAutre.FHost && FAdressesIpLocales == AAutre.FAdressesIpLocales &&
         FOptions == AAutre.FOptions;
}

bool TEnvoiHostClient::Deserialiser(const QByteArray& ABuffer, TypeVersionHostClient& AVersion) {
  if (ABuffer.size() > TailleMaximaleEnvoiHost) return false;
  if (EstXmlHost(ABuffer)) {
    AVersion = TypeVersionHostClient::VHC_HostClient;
    return DeserialiserXml(ABuffer);
  }
  for (const TypeDispositionClient& d : DispositionsClient) {
    if (d.Taille != ABuffer.size()) continue;
    AVersion = d.Version;
    const uint8_t genre = uint8_t(ABuffer[0]);
    // Values 0 to 6 have a name; 7 and above become GP_Inconnu, so the field cannot hold a kind
    // outside the enumeration.
    FGenreProcess = genre <= uint8_t(TypeGenreProcess::GP_ServiceWeb) ? TypeGenreProcess(genre) : TypeGenreProcess::GP_Inconnu;
    FHost = LireChaineCourteHost(ABuffer, d.Host, CapaciteHostHost);
    FVersion = LireBlocVersionHost(ABuffer, d.BlocVersion);
    return true;
  }
  return false;
}

KS_CLASSE_DEFINIE(TEnvoiHost)
KS_CLASSE_DEFINIE(TEnvoiHostServeur)
KS_CLASSE_DEFINIE(TEnvoiHostClient)

}  // namespace ks
