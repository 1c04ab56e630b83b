#include "core/serialisation/ValeursChiffrees.h"

#include <openssl/crypto.h>

#include <atomic>
#include <cstddef>

#include "core/objects/Exception.h"
#include "core/system/Hexa.h"
#include "core/text/Collation.h"
#include "core/text/PageCodeAnsi.h"
#include "core/text/RoutinesTexte.h"

namespace {

// Blob order: the shorter first, then byte by byte (unsigned).
int32_t ComparerTableauOctetsQt(const void* A, const void* B) {
  const auto& a = *static_cast<const QByteArray*>(A);
  const auto& b = *static_cast<const QByteArray*>(B);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return ks::TBaseComparer::ComparerOctets(a.constData(), b.constData(), std::size_t(a.size()));
}

}  // namespace

const ks::TTypeInfo* DescriptionType(QByteArray*) {
  static const ks::TTypeInfo info = [] {
    ks::TTypeInfo i = ks::detail::DecrireTableauDynamique(ks::TypeInfo<uint8_t>());
    i.LongueurTableau = [](const void* t) { return int64_t(static_cast<const QByteArray*>(t)->size()); };
    i.SetLongueurTableau = [](void* t, int64_t n) { static_cast<QByteArray*>(t)->resize(qsizetype(n)); };
    i.ElementTableau = [](void* t, int64_t k) -> void* { return static_cast<QByteArray*>(t)->data() + k; };
    i.Operations = ks::OperationsValeur<QByteArray>();
    i.Attributs = {std::make_shared<ks::DefaultComparer>(&ComparerTableauOctetsQt)};
    return i;
  }();
  return &info;
}

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeMotDePasseChiffre, FValeurChiffree, FModeComparaison)
KS_TYPE_RECORD_DEFINIE(TypeLoginChiffre, FValeurChiffree, FModeComparaison)

KS_CHAINE_RESSOURCE(ValeursChiffrees, ErreurDechiffrement, "Erreur de déchiffrement.")
KS_CHAINE_RESSOURCE(ValeursChiffrees, AucunChiffrement, "Aucun chiffrement des valeurs n'est installé.")

namespace {
std::atomic<IChiffreurValeurs*> chiffreurValeursInstalle{nullptr};
}  // namespace

IChiffreurValeurs* DefinirChiffreurValeurs(IChiffreurValeurs* AChiffreur) {
  return chiffreurValeursInstalle.exchange(AChiffreur);
}

IChiffreurValeurs* ChiffreurValeurs() { return chiffreurValeursInstalle.load(); }

void ChiffrerValeur(const QString& AChaine, QByteArray& ABloc) {
  IChiffreurValeurs* chiffreur = ChiffreurValeurs();
  if (!chiffreur) throw Exception(ValeursChiffrees_RS_AucunChiffrement());
  chiffreur->ChiffrerChaine(AChaine, ABloc);
}

bool TryDechiffrerValeur(const QByteArray& ABloc, QString& AChaine) {
  IChiffreurValeurs* chiffreur = ChiffreurValeurs();
  if (!chiffreur) {
    EffacerTexteClair(AChaine);
    return false;
  }
  return chiffreur->TryDechiffrerChaine(ABloc, AChaine);
}

QString DechiffrerValeur(const QByteArray& ABloc) {
  QString texte;
  if (!TryDechiffrerValeur(ABloc, texte)) throw Exception(ValeursChiffrees_RS_ErreurDechiffrement());
  return texte;
}

// The arrays are our own, never shared, so writing through data() does not
// copy them first.
void EffacerOctetsClairs(QByteArray& AOctets) {
  if (!AOctets.isEmpty()) OPENSSL_cleanse(AOctets.data(), std::size_t(AOctets.size()));
  AOctets.clear();
}

void EffacerTexteClair(QString& ATexte) {
  if (!ATexte.isEmpty()) OPENSSL_cleanse(ATexte.data(), std::size_t(ATexte.size()) * sizeof(QChar));
  ATexte.clear();
}

bool ValeursEnClairEgales(const QString& A, const QString& B, uint32_t AMode) {
  const bool sansCasse = AMode & ModeComparaisonSansCasse;
  const bool sansAccents = AMode & ModeComparaisonSansAccents;
  if (!sansCasse && !sansAccents) return A == B;
  return ComparerTextesVariante(A, B, sansCasse, sansAccents, false) == 0;
}

namespace {

// The clear text AClair (wiped) as AMode compares it: lower-cased for mode
// 1; lower-cased and reduced to US-ASCII for mode 3; as it is otherwise.
QString NormaliserSelonMode(QString AClair, uint32_t AMode) {
  if (AMode == 1) {
    QString normalisee = AClair.toLower();
    EffacerTexteClair(AClair);
    return normalisee;
  }
  if (AMode == 3) {
    QString minuscules = AClair.toLower();
    EffacerTexteClair(AClair);
    QByteArray ascii = ChaineEnPageCode(minuscules, TypePageCode::pcUsAscii);
    EffacerTexteClair(minuscules);
    QString normalisee = PageCodeEnChaine(ascii, TypePageCode::pcUsAscii);
    EffacerOctetsClairs(ascii);
    return normalisee;
  }
  return AClair;
}

// The text form of a block and its mode: the block in upper-case
// hexadecimal, then the mode's four bytes, least significant first.
QString ValeurEnChaineHexa(const QByteArray& ABloc, uint32_t AMode) {
  uint8_t mode[4];
  for (int i = 0; i < 4; ++i) mode[i] = uint8_t(AMode >> (8 * i));
  QString texteMode;
  OctetsEnHexa(mode, 4, texteMode);
  return OctetsEnHexa(ABloc) + texteMode;
}

// Reads the text form into ABloc and AMode, which are left as they are on
// failure (EConvertError "Valeur héxadécimale incorrecte": not hexadecimal,
// shorter than 8 characters, or a block without the length of a block: 4
// seed bytes, then whole 16-byte areas; an empty block is a value never set).
void ValeurDepuisChaineHexa(const QString& AChaine, QByteArray& ABloc, uint32_t& AMode) {
  constexpr qsizetype tailleGraine = 4;
  const qsizetype longueurBloc = (AChaine.size() - 8) / 2;
  const bool longueurValide =
      AChaine.size() >= 8 && AChaine.size() % 2 == 0 &&
      (longueurBloc == 0 || (longueurBloc > tailleGraine && (longueurBloc - tailleGraine) % 16 == 0));
  if (!longueurValide) throw EConvertError(Hexa_RS_ValeurHexaIncorrecte());
  QByteArray bloc(longueurBloc, Qt::Uninitialized);
  uint8_t mode[4];
  if (!TryHexaEnOctets(AChaine.left(2 * longueurBloc), bloc.data(), longueurBloc) ||
      !TryHexaEnOctets(AChaine.right(8), mode, 4))
    throw EConvertError(Hexa_RS_ValeurHexaIncorrecte());
  ABloc = bloc;
  AMode = uint32_t(mode[0]) | uint32_t(mode[1]) << 8 | uint32_t(mode[2]) << 16 | uint32_t(mode[3]) << 24;
}

}  // namespace

// --- passwords -----------------------------------------------------------------------------

void TypeMotDePasseChiffre::SetValeurEnClair(const QString& AChaine) {
  QString texte = Trim(AChaine);
  ChiffrerValeur(texte, FValeurChiffree);
  EffacerTexteClair(texte);
  FModeComparaison = ModeComparaisonExact;
}

QString TypeMotDePasseChiffre::GetValeurEnClair() const {
  if (FValeurChiffree.isEmpty()) return {};
  return DechiffrerValeur(FValeurChiffree);
}

QString TypeMotDePasseChiffre::GetValeurNormalisee() const {
  return NormaliserSelonMode(GetValeurEnClair(), FModeComparaison);
}

QString TypeMotDePasseChiffre::EnChaineHexa() const { return ValeurEnChaineHexa(FValeurChiffree, FModeComparaison); }

void TypeMotDePasseChiffre::DepuisChaineHexa(const QString& AChaine) {
  FValeurChiffree.clear();
  FModeComparaison = ModeComparaisonExact;
  ValeurDepuisChaineHexa(AChaine, FValeurChiffree, FModeComparaison);
}

bool TypeMotDePasseChiffre::MemeValeurQue(const TypeMotDePasseChiffre& AAutre) const {
  if (FValeurChiffree == AAutre.FValeurChiffree) return true;
  QString a = GetValeurEnClair();
  QString b = AAutre.GetValeurEnClair();
  const bool egales = ValeursEnClairEgales(a, b, FModeComparaison | AAutre.FModeComparaison);
  EffacerTexteClair(a);
  EffacerTexteClair(b);
  return egales;
}

bool TypeMotDePasseChiffre::EgalAValeurEnClair(const QString& AChaine) const {
  QString texte = Trim(AChaine);
  QString clair = GetValeurEnClair();
  const bool egales = ValeursEnClairEgales(texte, clair, FModeComparaison);
  EffacerTexteClair(texte);
  EffacerTexteClair(clair);
  return egales;
}

bool TypeMotDePasseChiffre::DepuisFormeV1(const QByteArray& ABloc) {
  constexpr qsizetype tailleMotDePasseV1 = 28;
  FValeurChiffree.clear();
  FModeComparaison = ModeComparaisonExact;
  IChiffreurValeurs* chiffreur = ChiffreurValeurs();
  QString texte;
  if (ABloc.size() != tailleMotDePasseV1 || !chiffreur || !chiffreur->TryDechiffrerChaineAncienne(ABloc, texte))
    return false;
  SetValeurEnClair(texte);
  EffacerTexteClair(texte);
  FModeComparaison = ModeComparaisonSansCasse;
  return true;
}

// --- logins --------------------------------------------------------------------------------

void TypeLoginChiffre::SetValeurEnClair(const QString& AChaine) {
  QString texte = Trim(AChaine);
  ChiffrerValeur(texte, FValeurChiffree);
  EffacerTexteClair(texte);
  FModeComparaison = ModeComparaisonSansCasse;
  FCleTri.reset();
}

QString TypeLoginChiffre::GetValeurEnClair() const {
  if (FValeurChiffree.isEmpty()) return {};
  return DechiffrerValeur(FValeurChiffree);
}

QString TypeLoginChiffre::GetValeurNormalisee() const {
  return NormaliserSelonMode(GetValeurEnClair(), FModeComparaison);
}

QString TypeLoginChiffre::EnChaineHexa() const { return ValeurEnChaineHexa(FValeurChiffree, FModeComparaison); }

void TypeLoginChiffre::DepuisChaineHexa(const QString& AChaine) {
  FValeurChiffree.clear();
  FModeComparaison = ModeComparaisonSansCasse;
  FCleTri.reset();
  ValeurDepuisChaineHexa(AChaine, FValeurChiffree, FModeComparaison);
}

int32_t TypeLoginChiffre::Comparer(const TypeLoginChiffre& AAutre) const {
  return ComparerSelonMode(AAutre, FModeComparaison | AAutre.FModeComparaison);
}

int32_t TypeLoginChiffre::ComparerSelonMode(const TypeLoginChiffre& AAutre, uint32_t AMode) const {
  if (this == &AAutre || FValeurChiffree == AAutre.FValeurChiffree) return 0;
  QString a = GetValeurEnClair();
  QString b = AAutre.GetValeurEnClair();
  const bool sansCasse = AMode & ModeComparaisonSansCasse;
  const bool sansAccents = AMode & ModeComparaisonSansAccents;
  int32_t resultat = 0;
  if (!sansCasse && !sansAccents)
    resultat = a == b ? 0 : (a < b ? -1 : 1);
  else
    resultat = ComparerTextesVariante(a, b, sansCasse, sansAccents, false);
  EffacerTexteClair(a);
  EffacerTexteClair(b);
  return resultat < 0 ? -1 : (resultat > 0 ? 1 : 0);
}

bool TypeLoginChiffre::DepuisFormeV1(const QByteArray& ABloc) {
  constexpr qsizetype tailleLoginV1 = 68;
  FValeurChiffree.clear();
  FModeComparaison = ModeComparaisonSansCasse;
  FCleTri.reset();
  IChiffreurValeurs* chiffreur = ChiffreurValeurs();
  QString texte;
  if (ABloc.size() != tailleLoginV1 || !chiffreur || !chiffreur->TryDechiffrerChaineAncienne(ABloc, texte))
    return false;
  SetValeurEnClair(texte);
  EffacerTexteClair(texte);
  return true;
}

// --- digests -------------------------------------------------------------------------------

const TTypeInfo* DescriptionType(TypeEmpreinteMD5*) {
  static const TTypeInfo info = detail::DecrireRecord(
      QStringLiteral("TypeEmpreinteMD5"), sizeof(TypeEmpreinteMD5), false,
      {TChampInfo{QStringLiteral("Valeur"), offsetof(TypeEmpreinteMD5, Valeur), TypeInfo<uint8_t[16]>(), {}}});
  return &info;
}

}  // namespace ks
