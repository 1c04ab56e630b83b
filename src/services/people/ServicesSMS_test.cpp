// The SMS services: a sent SMS recorded with the values of the call, its
// identifier made up when none is given (two in the same second differ, a
// draw already held drawn again), refused without phone number or with
// values out of range; the gateway's report; the forgetting of a deleted
// person; the templates: protected ones refuse every change (their text
// included) and their deletion, a deleted template leaves its sent SMS and
// absences without its number.
#include "services/people/ServicesSMS.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/base/BaseXiKS.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableCP_SMSType.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Eleve.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_sms_test {

using test::TStandServicesKS;
using enum TypeGenreIndividu;
using OOT = TypeOptionOperationTableau;

struct TStandSMS {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceSMSType> Types = Stand.Local<IServiceSMSType>();
  Ptr<IServiceSMSEnvoye> Envoyes = Stand.Local<IServiceSMSEnvoye>();
  uint32_t Eleve = 0;
  std::vector<int32_t> Tirages;

  TStandSMS() {
    Eleve = test::TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [](TypeEleve& e) { e.Nom = QStringLiteral("Durand"); });
    Stand.Journaliser(B.XiSMSType(), QStringLiteral("st"));
    Stand.Journaliser(B.XiSMSEnvoye(), QStringLiteral("se"));
  }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  uint32_t Modele(const QString& ALibelle) {
    uint32_t n = 0;
    EXPECT_EQ(Appel([&] {
                Types->Creer(TypeOrigineCreationSMSType::OCSMST_Utilisateur, GI_Parent, TypeCategorieMessage::CM_Absence,
                             ALibelle, "Texte", {}, n);
              }),
              "");
    return n;
  }
  QString Creer(const QString& AId, const QString& ATel, uint32_t& ANumero, uint32_t AModele = 0,
                TypeGenreIndividu AGenre = GI_Etudiant, uint32_t APersonne = 0) {
    return Appel([&] {
      Envoyes->Creer(AId, 45000, AGenre, "Durand", "6A", APersonne, GI_Parent, "M. Durand", ATel, 0, "Absence", AModele,
                     "Votre enfant est absent", ANumero);
    });
  }
};

// The values of the call, the product, a state of 0; an identifier given is
// kept; two made up in the same second differ, a draw that gives one already
// held is drawn again; the report of the gateway (a negative cost as given).
TEST(ServicesSMS, EnvoiIdentifiantsEtEtat) {
  TStandSMS s;
  auto* service = dynamic_cast<TServiceSMSEnvoye*>(s.Envoyes.get());
  ASSERT_TRUE(service);
  std::vector<int32_t> tirages{41, 41, 42};
  size_t i = 0;
  service->SetTirage([&](int32_t) { return tirages[i++ % tirages.size()]; });
  s.Stand.Base.Horloge.FMaintenant = QDateTime(QDate(2024, 3, 14), QTime(9, 5, 7));
  uint32_t a = 0, b = 0, c = 0;
  EXPECT_EQ(s.Creer("GW-1", "0600000000", a, 0, GI_Etudiant, s.Eleve), "");
  EXPECT_EQ(s.Creer("", "0600000001", b), "");
  EXPECT_EQ(s.Creer("", "0600000002", c), "");
  const TypeSMSEnvoye sa = s.B.XiSMSEnvoye()->Lire(a);
  EXPECT_EQ(sa.VMSMID, "GW-1");
  EXPECT_EQ(sa.NumeroCible, s.Eleve);
  EXPECT_EQ(sa.ProduitEnvoyeur, TypeProduitMessage::PQS_KS);
  EXPECT_EQ(sa.CodeStatut, 0);
  EXPECT_EQ(sa.Texte, "Votre enfant est absent");
  EXPECT_EQ(s.B.XiSMSEnvoye()->Lire(b).VMSMID, "2403140905070000000042");
  EXPECT_EQ(s.B.XiSMSEnvoye()->Lire(c).VMSMID, "2403140905070000000043");
  EXPECT_EQ(s.B.XiSMSEnvoye()->Lire(c).VMSMID.size(), 22);

  EXPECT_EQ(s.Appel([&] { s.Envoyes->ModifierEtat(a, 3, "Refusé", -0.25); }), "");
  EXPECT_EQ(s.B.XiSMSEnvoye()->Lire(a).Cout, -0.25);
  EXPECT_EQ(s.B.XiSMSEnvoye()->Lire(a).Erreur, "Refusé");

  EXPECT_EQ(s.Appel([&] { s.Envoyes->GererSuppressionCibleOuDestinataire(GI_Etudiant, s.Eleve); }), "");
  EXPECT_EQ(s.B.XiSMSEnvoye()->Lire(a).NumeroCible, 0u);
  EXPECT_EQ(s.B.XiSMSEnvoye()->Lire(a).NomCible, "Durand");
  EXPECT_EQ(s.Appel([&] { s.Envoyes->SupprimerTous(OOT::OOT_AnnulerSiErreur); }), "");
  EXPECT_EQ(s.B.XiSMSEnvoye()->NombreArticles(), 0);
}

// Refusals leave the table as it was.
TEST(ServicesSMS, Refus) {
  TStandSMS s;
  const uint32_t m = s.Modele("M");
  const QStringList journal = s.Stand.Journal;
  uint32_t n = 0;
  EXPECT_EQ(s.Creer("", "", n), "TResultatBaseContexteIncorrect");
  EXPECT_EQ(s.Creer("", "06", n, 0, TypeGenreIndividu(6)), "ERangeError: Valeur hors limites");
  EXPECT_EQ(s.Creer("", "06", n, 0, GI_Etudiant, 99), "EExceptionArticleInexistant: Article inexistant");
  EXPECT_TRUE(s.Creer("", "06", n, 77).startsWith("EExceptionReferencementInvalide"));
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(s.Appel([&] { s.Types->ModifierOrigineCreation(m, 3); }), "ERangeError: Valeur hors limites");
  EXPECT_EQ(s.Appel([&] { s.Types->ModifierCategorie(m, TypeCategorieMessage(8)); }),
            "ERangeError: Valeur hors limites");
  EXPECT_EQ(s.Appel([&] {
              uint32_t x = 0;
              s.Types->Creer(TypeOrigineCreationSMSType(3), GI_Parent, TypeCategorieMessage::CM_Divers, "N", "T", {}, x);
            }),
            "ERangeError: Valeur hors limites");
  EXPECT_TRUE(s.Appel([&] { s.Envoyes->ModifierEtat(5, 1, "", 0); }).startsWith("EExceptionArticleInexistant"));
  EXPECT_EQ(s.Stand.Journal, journal);
}

// A protected template refuses every change, its text included, and its
// deletion; another's deletion leaves the SMS made from it with their label
// and without its number, and the absences without it.
TEST(ServicesSMS, ModelesProtegesEtSuppression) {
  TStandSMS s;
  const uint32_t p = s.Modele("Protégé"), m = s.Modele("M");
  s.B.XiSMSType()->AjouterSMSTypeProtege(p);
  const QStringList journal = s.Stand.Journal;
  const std::function<void()> changements[] = {
      [&] { s.Types->ModifierTexte(p, "autre"); },
      [&] { s.Types->ModifierLibelle(p, "autre"); },
      [&] { s.Types->ModifierProposeParDefaut(p, true); },
      [&] { s.Types->ModifierCategorie(p, TypeCategorieMessage::CM_Divers); },
      [&] {
        s.Types->Modifier(p, TypeOrigineCreationSMSType::OCSMST_Utilisateur, GI_Parent, TypeCategorieMessage::CM_Divers,
                          "a", "b", false, {});
      },
      [&] { s.Types->Supprimer(p); },
  };
  for (const auto& c : changements) EXPECT_EQ(s.Appel(c), "TResultatBaseArticleParDefaut");
  EXPECT_EQ(s.Stand.Journal, journal);

  EXPECT_EQ(s.Appel([&] { s.Types->ModifierTexte(m, ""); }), "");
  EXPECT_EQ(s.B.XiSMSType()->Lire(m).Texte, "");
  uint32_t envoye = 0;
  EXPECT_EQ(s.Creer("", "06", envoye, m), "");
  const uint32_t absence = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiAbsenceEleve(), [&](TypeAbsenceEleve& a) {
    a.NumeroEleve = s.Eleve;
    a.NumeroSMSTypeEleve = m;
    a.NumeroSMSTypeResponsable = m;
  });
  EXPECT_EQ(s.Appel([&] { s.Types->Supprimer(m); }), "");
  EXPECT_EQ(s.B.XiSMSEnvoye()->Lire(envoye).NumeroSMSType, 0u);
  EXPECT_EQ(s.B.XiSMSEnvoye()->Lire(envoye).LibelleSMSType, "Absence");
  EXPECT_EQ(s.B.XiAbsenceEleve()->Lire(absence).NumeroSMSTypeEleve, 0u);
  EXPECT_EQ(s.B.XiAbsenceEleve()->Lire(absence).NumeroSMSTypeResponsable, 0u);
  EXPECT_FALSE(s.B.XiSMSType()->ArticleExiste(m));
}

}  // namespace services_sms_test
}  // namespace ks
