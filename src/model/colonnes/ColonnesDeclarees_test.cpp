#include "model/colonnes/ColonnesDeclarees.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ks {
namespace colonnesdeclarees_test {

// A stored record and its row, as a base of any kind declares them.
struct TypeNetEssaiColonnes {
  uint32_t Ident = 0;
  QString Nom;
  bool Premier = false;
  bool Second = false;
  uint32_t Niveau = 0;
  uint32_t Reference = 0;
};
KS_TYPE_RECORD(TypeNetEssaiColonnes, Ident, Nom, Premier, Second, Niveau, Reference)

struct TypeEssaiColonnes {
  uint32_t Ident = 0;
  QString Nom;
  bool Drapeaux[2] = {false, false};
  uint8_t Niveau = 0;
  uint32_t Numero = 0;
  bool Lu = false;
};

// An older layout: the name as it was, no flags, the level under the same name and type.
struct TypeNetEssaiColonnesAvant {
  uint32_t Ident = 0;
  QString Libelle;
  uint32_t Niveau = 0;
};
KS_TYPE_RECORD(TypeNetEssaiColonnesAvant, Ident, Libelle, Niveau)

// The context of a base of its own: references are numbers shifted by its offset.
struct TContexteEssaiColonnes {
  uint32_t Decalage = 0;
};

uint8_t NiveauLu(uint32_t AValeur) { return AValeur > 0xFF ? 0xFF : uint8_t(AValeur); }
uint32_t NiveauEcrit(uint8_t AValeur) { return AValeur; }

void LireReference(const TContexteEssaiColonnes& AContexte, const TypeNetEssaiColonnes& AEnregistrement,
                   TypeEssaiColonnes& ARecord, Ptr<IResultat>& AErreur) {
  if (AEnregistrement.Reference == 0) {
    AErreur = Nouveau<TErreur>(QStringLiteral("sans référence"));
    return;
  }
  ARecord.Numero = AEnregistrement.Reference + AContexte.Decalage;
}
void EcrireReference(const TContexteEssaiColonnes& AContexte, const TypeEssaiColonnes& ARecord,
                     TypeNetEssaiColonnes& AEnregistrement, Ptr<IResultat>&) {
  AEnregistrement.Reference = ARecord.Numero - AContexte.Decalage;
}

const auto& ColonnesEssai() {
  using N = TypeNetEssaiColonnes;
  using X = TypeEssaiColonnes;
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Vide(), Ident<&N::Ident, &X::Ident>(), Copie<&N::Nom, &X::Nom>(),
      Element<&N::Premier, &X::Drapeaux, 0>(), Element<&N::Second, &X::Drapeaux, 1>(),
      Conversion<&N::Niveau, &X::Niveau, &NiveauLu, &NiveauEcrit>(),
      Ligne<&LireReference, &EcrireReference, &N::Reference>(), FixeLu<&X::Lu>(true));
  return colonnes;
}

// A column table reads and writes over the context its base gives: every
// row in order, an array's elements, a conversion each way, a hand-written
// pair that reads the context, a value always read.
TEST(ColonnesDeclarees, LuesEtEcritesSurLeContexteDeLaBase) {
  const TContexteEssaiColonnes contexte{100};
  TypeNetEssaiColonnes stocke;
  stocke.Ident = 7;
  stocke.Nom = QStringLiteral("Salle");
  stocke.Second = true;
  stocke.Niveau = 300;
  stocke.Reference = 5;
  TypeEssaiColonnes ligne;
  ligne.Drapeaux[0] = true;  // emptied first by Vide()
  Ptr<IResultat> erreur;
  ColonnesEssai().Lire(contexte, stocke, ligne, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(ligne.Ident, 7u);
  EXPECT_EQ(ligne.Nom, QStringLiteral("Salle"));
  EXPECT_FALSE(ligne.Drapeaux[0]);
  EXPECT_TRUE(ligne.Drapeaux[1]);
  EXPECT_EQ(ligne.Niveau, 0xFF);
  EXPECT_EQ(ligne.Numero, 105u);
  EXPECT_TRUE(ligne.Lu);

  TypeNetEssaiColonnes ecrit;
  ColonnesEssai().Ecrire(contexte, ligne, ecrit, erreur);
  EXPECT_EQ(ecrit.Ident, 7u);
  EXPECT_EQ(ecrit.Nom, QStringLiteral("Salle"));
  EXPECT_FALSE(ecrit.Premier);
  EXPECT_TRUE(ecrit.Second);
  EXPECT_EQ(ecrit.Niveau, 0xFFu);
  EXPECT_EQ(ecrit.Reference, 5u);

  // A row's error is the conversion's, the rows after it still read.
  stocke.Reference = 0;
  ColonnesEssai().Lire(contexte, stocke, ligne, erreur);
  ASSERT_TRUE(erreur);
  EXPECT_EQ(erreur->GetMessage(), QStringLiteral("sans référence"));
  EXPECT_TRUE(ligne.Lu);
}

// An older layout read by name: the fields it shares are copied, the current
// rows of the fields it lacks stay idle unless completed, and a field that
// is neither shared nor named is refused when the plan is made.
TEST(ColonnesDeclarees, AncienneDispositionLueParNom) {
  const TLectureAncienneStockee plan(TypeInfo<TypeNetEssaiColonnesAvant>(), TypeInfo<TypeNetEssaiColonnes>(),
                                     {QStringLiteral("Libelle")}, {QStringLiteral("Nom")});
  EXPECT_EQ(plan.ChampsConnus(), (QStringList{QStringLiteral("Nom"), QStringLiteral("Ident"), QStringLiteral("Niveau")}));
  TypeNetEssaiColonnesAvant ancien;
  ancien.Ident = 3;
  ancien.Libelle = QStringLiteral("Ancien");
  ancien.Niveau = 2;
  TypeNetEssaiColonnes courant;
  plan.Copier(&ancien, &courant);
  EXPECT_EQ(courant.Ident, 3u);
  EXPECT_EQ(courant.Niveau, 2u);
  EXPECT_TRUE(courant.Nom.isEmpty());  // named as different: its descriptor reads it

  // Vide, Ident, Nom (completed), Niveau and FixeLu run; the flags and the reference do not.
  const std::vector<bool> actives = ColonnesEssai().LignesActives(plan.ChampsConnus());
  EXPECT_EQ(actives, (std::vector<bool>{true, true, true, false, false, true, false, true}));
  courant.Nom = ancien.Libelle;
  TypeEssaiColonnes ligne;
  ligne.Numero = 9;
  Ptr<IResultat> erreur;
  ColonnesEssai().LireActives(TContexteEssaiColonnes{}, courant, ligne, erreur, actives);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(ligne.Nom, QStringLiteral("Ancien"));
  EXPECT_EQ(ligne.Niveau, 2);
  EXPECT_EQ(ligne.Numero, 0u);  // emptied, not read
  EXPECT_TRUE(ligne.Lu);

  try {
    TLectureAncienneStockee oubli(TypeInfo<TypeNetEssaiColonnesAvant>(), TypeInfo<TypeNetEssaiColonnes>(), {}, {});
    FAIL() << "a field of the older layout dropped silently";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("Libelle"), std::string::npos);
  }
}

}  // namespace colonnesdeclarees_test
}  // namespace ks
