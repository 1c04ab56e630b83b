#include "core/application/InformationApplication.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstring>

#include "core/application/LigneDeCommande.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Guid.h"
#include "core/serialisation/CustomFormateur.h"
#include "core/serialisation/Formatter.h"
#include "core/system/Fichiers.h"
#include "core/system/Hachage.h"
#include "core/text/Collation.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeVersion, Numeros)

KS_CHAINE_RESSOURCE(InformationApplication, TexteXmlIncorrect, "Texte XML incorrect (ligne %1, colonne %2) : %3")
KS_CHAINE_RESSOURCE(InformationApplication, EntierIncorrect, "'%1' n'est pas une valeur entière correcte")

// ---------------------------------------------------------------------------
// Products and kinds of application.

const TTypeInfo* DescriptionType(TypeProduitQuarnSolvane*) {
  static const TTypeInfo info = detail::DecrireEnumeration(
      QStringLiteral("TypeProduitQuarnSolvane"), 1,
      {QStringLiteral("PQS_NONASSIGNE"), QStringLiteral("PQS_BRIVOLA"), QStringLiteral("PQS_ZOL"),
       QStringLiteral("PQS_VELMARA"), QStringLiteral("PQS_KS"), QStringLiteral("PQS_BASEUTILISATEUR"),
       QStringLiteral("PQS_CSTEST"), QString(), QStringLiteral("PQS_OUTIL")});
  return &info;
}

QString NomProduitQuarnSolvane(TypeProduitQuarnSolvane AProduit) {
  using enum TypeProduitQuarnSolvane;
  switch (AProduit) {
    case PQS_NONASSIGNE: return {};
    case PQS_BRIVOLA: return QStringLiteral("BRIVOLA");
    case PQS_ZOL: return QStringLiteral("ZOL");
    case PQS_VELMARA: return QStringLiteral("VELMARA");
    case PQS_KS: return QStringLiteral("KALOSTRENNIUM");
    case PQS_BASEUTILISATEUR: return QStringLiteral("BASEUTILISATEUR");
    case PQS_CSTEST: return QStringLiteral("CSTEST");
    case PQS_OUTIL: return QStringLiteral("OUTIL");
  }
  return {};
}

QString NomProduitEmploiDuTemps(TypeProduitQuarnSolvane AProduit) {
  using enum TypeProduitQuarnSolvane;
  return AProduit == PQS_ZOL || AProduit == PQS_VELMARA || AProduit == PQS_KS ? NomProduitQuarnSolvane(AProduit)
                                                                                : QString();
}

QString NomComposantGenreApplication(TypeGenreApplicationQuarn AGenre) {
  using enum TypeGenreApplicationQuarn;
  switch (AGenre) {
    case GAQ_Monoposte: return QStringLiteral("MONOPOSTE");
    case GAQ_Client: return QStringLiteral("CLIENT");
    case GAQ_ServeurDonnees: return QStringLiteral("SERVEUR");
    case GAQ_Relais: return QStringLiteral("RELAIS");
    case GAQ_ServeurHttp: return QStringLiteral("DURUVOVO");
    case GAQ_Controleur: return QStringLiteral("CONTROLEUR");
    case GAQ_ServiceWeb: return QStringLiteral("SERVICEWEB");
    case GAQ_AdminServeurDonnees: return QStringLiteral("ADMINSERVEUR");
    case GAQ_AdminRelais: return QStringLiteral("ADMINRELAIS");
    case GAQ_AdminServeurHttp: return QStringLiteral("ADMINSERVEURHTTP");
    case GAQ_AdminServiceWeb: return QStringLiteral("ADMINSERVICEWEB");
    case GAQ_Ardelle: return QStringLiteral("ARDELLE");
    case GAQ_Indefini: return QStringLiteral("INDEFINI");
  }
  return {};
}

// ---------------------------------------------------------------------------
// Versions.

TypeVersion::TypeVersion(const TypeVersion& AVersion, int32_t ANombreNumeros) {
  if (ANombreNumeros <= 0) return;
  Numeros.assign(std::size_t(ANombreNumeros), 0);
  std::copy_n(AVersion.Numeros.begin(), std::min(AVersion.Numeros.size(), Numeros.size()), Numeros.begin());
}

QString TypeVersion::EnChaine(const QString& ASeparateur, int32_t ACommencerA) const {
  QString texte;
  for (std::size_t i = std::size_t(std::max(ACommencerA, 0)); i < Numeros.size(); ++i) {
    if (!texte.isEmpty()) texte += ASeparateur;
    texte += QString::number(Numeros[i]);
  }
  return texte;
}

int32_t TypeVersion::ComparerNumeros(std::span<const uint8_t> AGauche, std::span<const uint8_t> ADroite) {
  const std::size_t commun = std::min(AGauche.size(), ADroite.size());
  for (std::size_t i = 0; i < commun; ++i)
    if (AGauche[i] != ADroite[i]) return AGauche[i] < ADroite[i] ? -1 : 1;
  if (AGauche.size() == ADroite.size()) return 0;
  return AGauche.size() < ADroite.size() ? -1 : 1;
}

int32_t TypeVersion::Serialiser(IFormatterTypesSimples* AFormateur) const {
  int32_t total = AFormateur->EcrireInteger(int32_t(Numeros.size()));
  for (uint8_t numero : Numeros) TCustomFormateur::CumulerResultat(total, AFormateur->EcrireCardinal(numero));
  return total;
}

int32_t TypeVersion::Deserialiser(IFormatterTypesSimples* AFormateur) {
  int32_t nombre = 0;
  int32_t total = AFormateur->LireInteger(nombre);
  if (total < 0) return -1;
  // Each number takes at least 4 bytes: a larger count is forged.
  if (!AFormateur->VerifierReste(int64_t(nombre) * 4)) return -1;
  std::vector<uint8_t> numeros(static_cast<std::size_t>(nombre));
  for (uint8_t& numero : numeros) {
    uint32_t valeur = 0;
    const int32_t lus = AFormateur->LireCardinal(valeur);
    if (lus < 0) return -1;
    total += lus;
    numero = uint8_t(valeur);
  }
  Numeros = std::move(numeros);
  return total;
}

namespace {

const QString cElementVersion = QStringLiteral("TypeVersion");
const QString cElementNumero = QStringLiteral("Numero");

[[noreturn]] void NoeudIncorrect(const QXmlStreamReader& ALecteur) {
  throw Exception(InformationApplication_RS_TexteXmlIncorrect()
                      .arg(ALecteur.lineNumber())
                      .arg(ALecteur.columnNumber())
                      .arg(ALecteur.errorString()));
}

// Reads up to the node's own element; false when the text holds none.
bool AllerALElement(QXmlStreamReader& ALecteur) {
  while (!ALecteur.atEnd())
    if (ALecteur.readNext() == QXmlStreamReader::StartElement) return true;
  if (ALecteur.hasError()) NoeudIncorrect(ALecteur);
  return false;
}

// A decimal integer as the numbers of the program are written; raises
// EConvertError for anything else.
int32_t EntierDepuisTexte(const QString& ATexte) {
  bool ok = false;
  const int32_t valeur = ATexte.toInt(&ok, 10);
  if (!ok) throw EConvertError(InformationApplication_RS_EntierIncorrect().arg(ATexte));
  return valeur;
}

}  // namespace

QString TypeVersion::SerialiserDansXml(const QString& ANoeud) const {
  QXmlStreamReader lecteur(ANoeud);
  QString resultat;
  QXmlStreamWriter ecrivain(&resultat);
  int profondeur = 0;
  bool ancienRetire = false;
  while (!lecteur.atEnd()) {
    const QXmlStreamReader::TokenType jeton = lecteur.readNext();
    if (jeton == QXmlStreamReader::Invalid || jeton == QXmlStreamReader::EndDocument) break;
    // The text keeps its declaration only when it had one.
    if (jeton == QXmlStreamReader::StartDocument && lecteur.documentVersion().isEmpty()) continue;
    if (jeton == QXmlStreamReader::StartElement) {
      ++profondeur;
      if (profondeur == 2 && !ancienRetire && lecteur.name() == cElementVersion) {
        ancienRetire = true;
        lecteur.skipCurrentElement();
        --profondeur;
        continue;
      }
    } else if (jeton == QXmlStreamReader::EndElement) {
      if (profondeur == 1) {
        ecrivain.writeStartElement(cElementVersion);
        for (uint8_t numero : Numeros) ecrivain.writeTextElement(cElementNumero, QString::number(numero));
        ecrivain.writeEndElement();
      }
      --profondeur;
    }
    ecrivain.writeCurrentToken(lecteur);
  }
  if (lecteur.hasError()) NoeudIncorrect(lecteur);
  return resultat;
}

void TypeVersion::DeserialiserDepuisXml(const QString& ANoeud) {
  QXmlStreamReader lecteur(ANoeud);
  std::vector<uint8_t> numeros;
  if (AllerALElement(lecteur)) {
    // The children of the node: the first "TypeVersion" gives the numbers.
    while (lecteur.readNextStartElement()) {
      if (lecteur.name() != cElementVersion) {
        lecteur.skipCurrentElement();
        continue;
      }
      while (lecteur.readNextStartElement()) {
        if (lecteur.name() == cElementNumero)
          numeros.push_back(
              uint8_t(EntierDepuisTexte(lecteur.readElementText(QXmlStreamReader::IncludeChildElements))));
        else
          lecteur.skipCurrentElement();
      }
      break;
    }
    while (!lecteur.atEnd()) lecteur.readNext();
    if (lecteur.hasError()) NoeudIncorrect(lecteur);
  }
  Numeros = std::move(numeros);
}

// ---------------------------------------------------------------------------
// The application information.

QString TitreGenreApplication(TypeGenreApplicationQuarn AGenre, const QString& ANom) {
  using enum TypeGenreApplicationQuarn;
  switch (AGenre) {
    case GAQ_Monoposte: return ANom + QStringLiteral(" Monoposte");
    case GAQ_Client: return QStringLiteral("Client ") + ANom;
    case GAQ_ServeurDonnees: return QStringLiteral("Serveur ") + ANom;
    case GAQ_Relais: return ANom + QStringLiteral(" Relais");
    case GAQ_ServeurHttp: return ANom + QStringLiteral(".net");
    case GAQ_Controleur: return QStringLiteral("Contrôleur ") + ANom;
    case GAQ_ServiceWeb: return QStringLiteral("Service web ") + ANom;
    case GAQ_Indefini: return QStringLiteral("Application ") + ANom;
    default: return ANom;
  }
}

QString CodeLangueDistribution(int32_t ANumero) {
  static const char* const codes[] = {"fr", "it", "be", "ch", "nl", "al", "en", "ar"};
  return QString::fromLatin1(ANumero >= 0 && ANumero < int32_t(std::size(codes)) ? codes[ANumero] : codes[0]);
}

TInformationApplication::TInformationApplication(TypeGenreApplicationQuarn AGenre, TypeVersion AVersion,
                                                 QString ANomProduit, QString ANomCreation,
                                                 TypeProduitQuarnSolvane AProduit, QString ACodeLangue,
                                                 std::function<QString()> AFournisseurChaineVS)
    : TObjetInterfacable(true),
      FGenre(AGenre),
      FVersion(std::move(AVersion)),
      FNomProduit(std::move(ANomProduit)),
      FNomCreation(std::move(ANomCreation)),
      FProduit(AProduit),
      FCodeLangue(std::move(ACodeLangue)),
      FFournisseurChaineVS(std::move(AFournisseurChaineVS)) {}

QString TInformationApplication::LibelleVersion(int32_t ANombreNumeros) {
  return TypeVersion(FVersion, ANombreNumeros).EnChaine(QStringLiteral("."), 0);
}

QString TInformationApplication::LibelleAnneeDe(int32_t ANumeroMajeur) {
  return QString::number(ANumeroMajeur > 3 ? ANumeroMajeur + 2002 : ANumeroMajeur);
}

int32_t TInformationApplication::SommeAuMoinsUn(int32_t A, int32_t B) { return std::max(1, A + B); }

QString TInformationApplication::Libelle(const QString& ATitre, const TypeVersion& AVersion, int32_t ANombreNumeros,
                                         uint8_t AOptions) {
  QString texte = (AOptions & cLibelleSansNom) ? QString() : (AOptions & cLibelleAvecTitre) ? ATitre : FNomCreation;
  if ((AOptions & cLibelleAvecChaineVS) && FFournisseurChaineVS) {
    const QString chaine = FFournisseurChaineVS();
    if (!chaine.isEmpty()) texte += u' ' + chaine;
  }
  if (ANombreNumeros >= 1) {
    const uint8_t majeure = AVersion.VersionMajeure();
    if (majeure > 3) {
      texte += u' ' + LibelleAnneeDe(majeure);
      if (ANombreNumeros > 1)
        texte += QStringLiteral(" - ") + TypeVersion(AVersion, ANombreNumeros).EnChaine(QStringLiteral("."), 1);
    } else {
      texte += u' ' + TypeVersion(AVersion, std::max(2, ANombreNumeros)).EnChaine(QStringLiteral("."), 0);
    }
  }
  return texte;
}

QString TInformationApplication::LibelleVersionProduit(const TypeVersion& AVersion, int32_t ANombreNumeros,
                                                       uint8_t AOptions) {
  return Libelle(Titre(), AVersion, ANombreNumeros, AOptions);
}

QString TInformationApplication::LibelleVersionAutre(const TypeVersion& AVersion, int32_t ANombreNumeros,
                                                     uint8_t AOptions, TypeGenreApplicationQuarn AGenre,
                                                     TypeProduitQuarnSolvane AProduit) {
  if (AProduit == FProduit) return Libelle(TitreGenreApplication(AGenre, FNomCreation), AVersion, ANombreNumeros, AOptions);
  return TitreGenreApplication(AGenre, NomProduitQuarnSolvane(AProduit)) + u' ' +
         TypeVersion(AVersion, ANombreNumeros).EnChaine(QStringLiteral("."), 0);
}

TInformationApplicationProvisoire::TInformationApplicationProvisoire(TypeGenreApplicationQuarn AGenre,
                                                                     TypeVersion AVersion, QString ACodeLangue,
                                                                     std::function<QString()> AFournisseurChaineVS)
    : TInformationApplication(AGenre, std::move(AVersion), NomProduitQuarnSolvane(TypeProduitQuarnSolvane::PQS_KS),
                              NomProduitQuarnSolvane(TypeProduitQuarnSolvane::PQS_KS), TypeProduitQuarnSolvane::PQS_KS,
                              std::move(ACodeLangue), std::move(AFournisseurChaineVS)) {}

// ---------------------------------------------------------------------------
// Execution context.

TContexteExecution::TContexteExecution(TypeGenreContexteExecution AGenre, QString ANom)
    : TObjetInterfacable(true), FGenre(AGenre), FNom(std::move(ANom)) {}

Ptr<IContexteExecution> TContexteExecution::CreerContexteServeur(const QString& ANom) {
  QString nom = ANom;
  if (nom.isEmpty() && !TLigneDeCommande::ValeurParam(QStringLiteral("Plannings"), nom))
    nom = NomDepuisCheminProgramme(CheminExecutable());
  return Nouveau<TContexteExecution>(TypeGenreContexteExecution::GCE_Planning, nom);
}

QString TContexteExecution::NomDepuisCheminProgramme(const QString& AChemin) {
  QString chemin = AChemin;
  for (QChar& c : chemin)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
  const QByteArray empreinte = HacherMD5Chaine(chemin);
  // The digest read as a GUID record: D1, D2 and D3 little-endian, then D4.
  const auto* o = reinterpret_cast<const uint8_t*>(empreinte.constData());
  TGUID guid;
  guid.D1 = uint32_t(o[0]) | uint32_t(o[1]) << 8 | uint32_t(o[2]) << 16 | uint32_t(o[3]) << 24;
  guid.D2 = uint16_t(o[4] | o[5] << 8);
  guid.D3 = uint16_t(o[6] | o[7] << 8);
  std::memcpy(guid.D4, o + 8, 8);
  return guid.ToString();
}

// ---------------------------------------------------------------------------
// Three-way comparisons.

namespace {

template <class T>
bool ComparerValeurs(T A, T B, int32_t& AResultat) {
  AResultat = A < B ? -1 : B < A ? 1 : 0;
  return AResultat != 0;
}

bool EstTiretOuApostrophe(QChar c) { return c == u'-' || c == u'\''; }

// The order of words: the texts without their hyphens and apostrophes first,
// then, to break a tie, the texts as they are.
int32_t ComparerMots(const QString& A, const QString& B, bool ASensibleCasse) {
  QString a = A, b = B;
  a.removeIf(EstTiretOuApostrophe);
  b.removeIf(EstTiretOuApostrophe);
  if (const int32_t r = ComparerTextes(a, b, ASensibleCasse); r != 0) return r;
  return (a.size() == A.size() && b.size() == B.size()) ? 0 : ComparerTextes(A, B, ASensibleCasse);
}

}  // namespace

bool ComparerEntiers(int32_t A, int32_t B, int32_t& AResultat) { return ComparerValeurs(A, B, AResultat); }
bool ComparerBytes(uint8_t A, uint8_t B, int32_t& AResultat) { return ComparerValeurs(A, B, AResultat); }
bool ComparerCardinaux(uint32_t A, uint32_t B, int32_t& AResultat) { return ComparerValeurs(A, B, AResultat); }

bool ComparerTampons(const void* A, const void* B, std::size_t ALongueur, int32_t& AResultat) {
  const int r = ALongueur ? std::memcmp(A, B, ALongueur) : 0;
  AResultat = r < 0 ? -1 : r > 0 ? 1 : 0;
  return AResultat != 0;
}

bool ComparerChainesSansCasse(const QString& A, const QString& B, int32_t& AResultat) {
  AResultat = ComparerMots(A, B, false);
  return AResultat != 0;
}

bool ComparerChainesTriSansCasse(const QString& A, const QString& B, int32_t& AResultat) {
  AResultat = ComparerTextes(A, B, false);
  return AResultat != 0;
}

bool ComparerChainesAvecCasse(const QString& A, const QString& B, int32_t& AResultat) {
  AResultat = ComparerMots(A, B, true);
  return AResultat != 0;
}

bool ComparerReels(double A, double B, int32_t& AResultat) { return ComparerValeurs(A, B, AResultat); }

bool ComparerReelsParBits(double A, double B, int32_t& AResultat) {
  if (std::memcmp(&A, &B, sizeof(double)) == 0) {
    AResultat = 0;
    return false;
  }
  return ComparerValeurs(A, B, AResultat);
}

KS_CLASSE_DEFINIE(TInformationApplication)
KS_CLASSE_DEFINIE(TInformationApplicationProvisoire)
KS_CLASSE_DEFINIE(TContexteExecution)

}  // namespace ks
