#include "core/application/MessagesSimples.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "core/application/DictionnaireExtensions.h"
#include "core/objects/Exception.h"
#include "core/testing/ApplicationTest.h"

namespace ks {
namespace {

using D = TSingletonDictionnaireExtensions;
using B = TypeBoutonMessage;
using K = TypeMessageSimple;

using TGestionEnregistreuse = test::TGestionMessagesTest;
using TAppel = TGestionEnregistreuse::TAppel;

class MessagesSimples : public ::testing::Test {
 protected:
  void TearDown() override { D::SupprimerExtension(IPileGestionMessageSimple::IID); }

  // Publishes a stack holding APremier, as the graphical layer does at start.
  static TPileGestionMessageSimple* Publier(IGestionMessageSimple* APremier) {
    Ptr<TPileGestionMessageSimple> pile = Nouveau<TPileGestionMessageSimple>(APremier);
    D::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID, pile.get());
    return pile.get();  // the dictionary holds it
  }
};

TEST_F(MessagesSimples, SansGestionnaireRienNEstApprouveEtLesInformationsRepondentOK) {
  // Nothing published: each kind answers its default; a timed message,
  // nobody having answered it, "none".
  const struct {
    TypeMessageSimple Type;
    int32_t Attendu;
  } cas[] = {
      {K::tmsInformation, ResultatModalOK},
      {K::tmsQuestion, ResultatModalNon},
      {K::tmsDialogue, ResultatModalNon},
      {K::tmsErreur, ResultatModalOK},
      {K::tmsAssistant, ResultatModalOK},
      {TypeMessageSimple(9), ResultatModalNon},  // a kind this version does not know
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(int(c.Type));
    EXPECT_EQ(AfficherMessageSimple(true, "t", "T", c.Type, {B::bmOui, B::bmNon}, nullptr, false, true, 0), c.Attendu);
    EXPECT_EQ(AfficherMessageTemporise(true, "t", "T", c.Type, {B::bmOui}, nullptr, false, true, 0, 1000),
              ResultatModalAucun);
  }
  EXPECT_EQ(AfficherQuestionOuiNon("Supprimer ?", "Suppression"), ResultatModalNon)
      << "a question nobody saw is not approved";
  EXPECT_EQ(AfficherInformation("i", "I"), ResultatModalOK);
  EXPECT_EQ(AfficherErreur("e", "E"), ResultatModalOK);
  EXPECT_EQ(AfficherErreurSansTitre("e"), ResultatModalOK);
}

TEST_F(MessagesSimples, LesRaccourcisDonnentLeurTypeEtLeursBoutonsAuGestionnaire) {
  Ptr<TGestionEnregistreuse> gestion = Nouveau<TGestionEnregistreuse>(ResultatModalOui);
  Publier(gestion.get());
  const struct {
    std::function<int32_t()> Appel;
    TypeMessageSimple Type;
    TypeBoutonsMessage Boutons;
    QString Titre;
  } cas[] = {
      {[] { return AfficherQuestionOuiNon("texte", "titre"); }, K::tmsQuestion, {B::bmOui, B::bmNon}, "titre"},
      {[] { return AfficherInformation("texte", "titre"); }, K::tmsInformation, {B::bmAnnuler}, "titre"},
      {[] { return AfficherErreur("texte", "titre"); }, K::tmsErreur, {B::bmAnnuler}, "titre"},
      {[] { return AfficherErreurSansTitre("texte"); }, K::tmsErreur, {B::bmAnnuler}, ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(int(c.Type));
    gestion->Appels.clear();
    EXPECT_EQ(c.Appel(), ResultatModalOui) << "the handler's answer is the caller's";
    ASSERT_EQ(gestion->Appels.size(), 1u);
    const TAppel& a = gestion->Appels[0];
    EXPECT_TRUE(a.Afficher);
    EXPECT_EQ(a.Texte, "texte");
    EXPECT_EQ(a.Titre, c.Titre);
    EXPECT_EQ(a.Type, c.Type);
    EXPECT_EQ(a.Boutons, c.Boutons);
    EXPECT_EQ(a.Controle, nullptr);
    EXPECT_TRUE(a.LibererApres);
  }
}

TEST_F(MessagesSimples, UnGestionnaireEmpileRecoitLesMessagesPuisLePrecedentApresDepilement) {
  Ptr<TGestionEnregistreuse> habituel = Nouveau<TGestionEnregistreuse>(ResultatModalNon);
  Ptr<TGestionEnregistreuse> automatique = Nouveau<TGestionEnregistreuse>(ResultatModalOui);
  TPileGestionMessageSimple* pile = Publier(habituel.get());

  pile->Empiler(automatique.get());
  EXPECT_EQ(AfficherQuestionOuiNon("q1", "T"), ResultatModalOui);
  EXPECT_EQ(AfficherMessageTemporise(true, "q2", "T", K::tmsQuestion, {B::bmOui}, nullptr, false, false, 0, 1500),
            ResultatModalOui);
  ASSERT_EQ(automatique->Appels.size(), 2u);
  EXPECT_EQ(automatique->Appels[1].Delai, 1500u);
  EXPECT_TRUE(habituel->Appels.empty()) << "only the top handler is asked";
  EXPECT_EQ(pile->Nombre(), 2) << "asking does not pop";

  pile->Depiler();
  EXPECT_EQ(AfficherQuestionOuiNon("q3", "T"), ResultatModalNon);
  ASSERT_EQ(habituel->Appels.size(), 1u);
  EXPECT_EQ(habituel->Appels[0].Texte, "q3");
  EXPECT_EQ(automatique->Appels.size(), 2u);
}

TEST_F(MessagesSimples, UnThreadSecondaireRecoitLaReponseParDefautSansAppelerLeGestionnaire) {
  Ptr<TGestionEnregistreuse> gestion = Nouveau<TGestionEnregistreuse>(ResultatModalOui);
  Publier(gestion.get());
  int32_t question = -1;
  int32_t information = -1;
  int32_t temporise = -1;
  std::thread([&] {
    question = AfficherQuestionOuiNon("q", "T");
    information = AfficherInformation("i", "I");
    temporise = AfficherMessageTemporise(true, "q", "T", K::tmsQuestion, {B::bmOui}, nullptr, false, true, 0, 10);
  }).join();
  EXPECT_EQ(question, ResultatModalNon);
  EXPECT_EQ(information, ResultatModalOK);
  EXPECT_EQ(temporise, ResultatModalAucun) << "nobody answered";
  EXPECT_TRUE(gestion->Appels.empty());
  EXPECT_EQ(AfficherQuestionOuiNon("q", "T"), ResultatModalOui) << "the main thread still reaches the handler";
}

TEST_F(MessagesSimples, UnePileVideRefuseDeDepilerEtDeTransmettre) {
  Ptr<IPileGestionMessageSimple> pile = Nouveau<TPileGestionMessageSimple>();
  EXPECT_THROW(pile->Depiler(), EListError);
  EXPECT_THROW(pile->AfficherMessage(true, "t", "T", K::tmsQuestion, {}, nullptr, false, true, 0), EListError);
  EXPECT_THROW(pile->AfficherMessageTemporise(true, "t", "T", K::tmsQuestion, {}, nullptr, false, true, 0, 5),
               EListError);
  EXPECT_THROW(pile->Empiler(nullptr), EListError);
  EXPECT_FALSE(pile->GetOption());
}

TEST_F(MessagesSimples, LaPileTientSesGestionnairesEtLesRelacheAvecElle) {
  int detruits = 0;
  Ptr<IPileGestionMessageSimple> pile =
      Nouveau<TPileGestionMessageSimple>(Nouveau<TGestionEnregistreuse>(ResultatModalOK, &detruits).get());
  pile->Empiler(Nouveau<TGestionEnregistreuse>(ResultatModalOK, &detruits).get());
  pile->Depiler();
  EXPECT_EQ(detruits, 1) << "a popped handler nobody else holds goes";
  EXPECT_FALSE(pile->GetOption()) << "the stack's option, not its handler's";
  pile = nullptr;
  EXPECT_EQ(detruits, 2);
}

}  // namespace
}  // namespace ks
