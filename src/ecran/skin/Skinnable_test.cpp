#include "ecran/skin/Skinnable.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <vector>

#include "core/objects/Exception.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/SkinPack.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

// A widget of the program's own kind, counting the skin data it is given.
class WidgetSkinnableEssai : public QWidget, public TSkinnableParCompagnon<TQSCustomSkinnable> {
 public:
  explicit WidgetSkinnableEssai(QWidget* AParent = nullptr) : QWidget(AParent), TSkinnableParCompagnon(this) {
    SetOnInitialiseSkinData([this](TQSbsSkinData* ASkin) { Recues.push_back(ASkin); });
  }
  std::vector<TQSbsSkinData*> Recues;
};

// A control drawn by the skin pack.
class ControlePackEssai : public QWidget, public TControleSkinPack, public TSkinnableParCompagnon<TQSBSCustomSkinnable> {
 public:
  ControlePackEssai(QWidget* AParent, TypeGenreControleSkinPack AGenre)
      : QWidget(AParent), TControleSkinPack(AGenre, QStringLiteral("button")), TSkinnableParCompagnon(this) {
    SetOnInitialiseSkinData([this](TQSbsSkinData* ASkin) { Recues.push_back(ASkin); });
  }
  std::vector<TQSbsSkinData*> Recues;
};

// A form and its tree:
//   Fiche
//     A (skinnable, none)      B (skinnable, its own skin S2)
//     Simple (plain widget)    -> C (skinnable)
//     Pack (pack control)      -> E (skinnable)
class ArbreSkinnable : public test::TEssaiEcran {
 protected:
  ArbreSkinnable() {
    A = new WidgetSkinnableEssai(&Fiche);
    B = new WidgetSkinnableEssai(&Fiche);
    B->SetQSSkinData(&S2);
    Simple = new QWidget(&Fiche);
    C = new WidgetSkinnableEssai(Simple);
    Pack = new ControlePackEssai(&Fiche, TypeGenreControleSkinPack::gcsControle);
    E = new WidgetSkinnableEssai(Pack);
  }

  TQSbsSkinData S1, S2;
  WidgetSkinnableEssai Fiche;
  WidgetSkinnableEssai *A, *B, *C, *E;
  QWidget* Simple;
  ControlePackEssai* Pack;
};

TEST_F(ArbreSkinnable, LaSkinDataDescendVersCeuxQuiNEnOntPas) {
  Fiche.SetQSSkinData(&S1);
  struct Cas {
    const char* Nom;
    ISkinnable* Controle;
    TQSbsSkinData* Attendue;
  };
  const Cas apresS1[] = {
      {"fiche", &Fiche, &S1}, {"A", A, &S1},
      {"B keeps its own", B, &S2}, {"C through a plain widget", C, &S1},
      {"pack control", Pack, &S1}, {"E under the pack control", E, &S1},
  };
  for (const Cas& c : apresS1) EXPECT_EQ(c.Controle->GetQSSkinData(), c.Attendue) << c.Nom;
  EXPECT_EQ(A->Recues, std::vector<TQSbsSkinData*>{&S1});
  EXPECT_EQ(B->Recues, std::vector<TQSbsSkinData*>{&S2});  // only when it was given its own
  EXPECT_EQ(Pack->Recues, std::vector<TQSbsSkinData*>{&S1});
  EXPECT_EQ(Pack->SkinData(), &S1);  // the pack control's own property

  // The same again: nothing.
  Fiche.SetQSSkinData(&S1);
  EXPECT_EQ(A->Recues.size(), 1u);

  // Nil reaches every skinnable child, but a pack control does not pass it on.
  Fiche.SetQSSkinData(nullptr);
  const Cas apresNil[] = {
      {"fiche", &Fiche, nullptr}, {"A", A, nullptr}, {"B", B, nullptr}, {"C", C, nullptr},
      {"pack control", Pack, nullptr}, {"E keeps it", E, &S1},
  };
  for (const Cas& c : apresNil) EXPECT_EQ(c.Controle->GetQSSkinData(), c.Attendue) << c.Nom;
  EXPECT_EQ(A->Recues.size(), 1u);  // no event for nil
  EXPECT_EQ(Pack->SkinIndex(), -1);
}

TEST_F(ArbreSkinnable, RechercheParmiLesParentsEtLeControleDAbord) {
  Fiche.SetQSSkinData(&S1);
  TQSbsSkinData* trouvee = nullptr;
  EXPECT_TRUE(TOutilSkinnable::ChercherSkinData(B, trouvee));
  EXPECT_EQ(trouvee, &S2);  // the control first
  EXPECT_TRUE(TOutilSkinnable::ChercherSkinDataParents(B, trouvee));
  EXPECT_EQ(trouvee, &S1);
  EXPECT_TRUE(TOutilSkinnable::ChercherSkinData(Simple, trouvee));  // a plain widget: from its parents
  EXPECT_EQ(trouvee, &S1);
  QWidget seul;
  EXPECT_FALSE(TOutilSkinnable::ChercherSkinData(&seul, trouvee));
  EXPECT_EQ(trouvee, nullptr);
  WidgetSkinnableEssai orphelin;
  EXPECT_FALSE(orphelin.QSSkinInformations()->Init());
  EXPECT_FALSE(orphelin.IsInitialized());
  EXPECT_EQ(SkinnableDe(&seul), nullptr);
  EXPECT_NE(SkinnableDe(&orphelin), nullptr);
}

TEST_F(ArbreSkinnable, RechercheAuPremierDessinOuAuChangementDeParent) {
  Fiche.SetQSSkinData(&S1);
  Fiche.resize(100, 100);
  // Made after the form got its skin: none until it is painted.
  auto* tardif = new WidgetSkinnableEssai(&Fiche);
  tardif->resize(10, 10);
  EXPECT_FALSE(tardif->IsInitialized());
  test::CaptureWidget(Fiche);
  EXPECT_EQ(tardif->GetQSSkinData(), &S1);
  EXPECT_EQ(tardif->Recues, std::vector<TQSbsSkinData*>{&S1});
  // Without parent, then given one.
  auto* deplace = new WidgetSkinnableEssai();
  EXPECT_FALSE(deplace->IsInitialized());
  deplace->setParent(&Fiche);
  EXPECT_EQ(deplace->GetQSSkinData(), &S1);
  auto* packDeplace = new ControlePackEssai(nullptr, TypeGenreControleSkinPack::gcsEdition);
  packDeplace->setParent(&Fiche);
  EXPECT_EQ(packDeplace->SkinData(), &S1);
}

TEST_F(ArbreSkinnable, OublierLaSkinData) {
  Fiche.SetQSSkinData(&S1);
  Fiche.ResetSkinData(false);  // forgotten here only
  EXPECT_FALSE(Fiche.IsInitialized());
  EXPECT_EQ(A->GetQSSkinData(), &S1);
  Fiche.SetQSSkinData(&S1);
  Fiche.ResetSkinData(true);  // as nil given
  EXPECT_EQ(A->GetQSSkinData(), nullptr);
  Fiche.SetQSSkinData(&S1);
  const size_t recues = Pack->Recues.size();
  Pack->ResetSkinData(false);  // the pack control's: cleared, nothing passed down, no event
  EXPECT_EQ(Pack->SkinData(), nullptr);
  EXPECT_EQ(E->GetQSSkinData(), &S1);
  EXPECT_EQ(Pack->Recues.size(), recues);
}

TEST_F(ArbreSkinnable, LeCompagnonDuPack) {
  // The event fires even when the skin data does not change.
  Pack->SetQSSkinData(&S1);
  Pack->SetQSSkinData(&S1);
  EXPECT_EQ(Pack->Recues.size(), 2u);
  EXPECT_EQ(Pack->ObjetSkin(), nullptr);  // an empty skin has no "button"
  // Nil forgets the object's number of a windowed or graphic control.
  for (TypeGenreControleSkinPack genre : {TypeGenreControleSkinPack::gcsControle,
                                          TypeGenreControleSkinPack::gcsControleGraphique,
                                          TypeGenreControleSkinPack::gcsVueListe}) {
    ControlePackEssai controle(nullptr, genre);
    controle.SetQSSkinData(&S1);
    controle.SetSkinIndex(3);
    controle.SetQSSkinData(nullptr);
    EXPECT_EQ(controle.SkinIndex(), -1) << int(genre);
    EXPECT_FALSE(controle.IsInitialized());
  }
  // A pack control holding a skin that is no skin data of the program.
  TSkinPack autre;
  Pack->TControleSkinPack::SetSkinData(&autre);
  EXPECT_THROW(Pack->GetQSSkinData(), EInvalidCast);
  // A companion of a widget that is no pack control: no skin data.
  QWidget simple;
  TQSBSCustomSkinnable compagnon(&simple);
  compagnon.SetQSSkinData(&S1);
  EXPECT_EQ(compagnon.GetQSSkinData(), nullptr);
  EXPECT_FALSE(compagnon.IsInitialized());
}

TEST(Skinnable, PoliceDuSkinParDefaut) {
  WidgetSkinnableEssai widget;
  EXPECT_TRUE(widget.GetUseSkinFont());
  widget.SetUseSkinFont(false);
  EXPECT_FALSE(widget.GetUseSkinFont());
  ControlePackEssai pack(nullptr, TypeGenreControleSkinPack::gcsControle);
  EXPECT_TRUE(pack.GetUseSkinFont());
  const Ptr<ISkinnable> skinnable = SkinnableDe(&pack);
  ASSERT_NE(skinnable, nullptr);
  skinnable->SetUseSkinFont(false);
  EXPECT_FALSE(pack.QSSkinInformations()->GetUseSkinFont());
}

}  // namespace
}  // namespace ks
