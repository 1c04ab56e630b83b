// The mail templates and the signatures: creation, each setter, the whole
// rewriting that gives the template back to this product's users, an empty
// text and an empty picture; refusals (enumerations out of range, a missing
// row) leave the tables as they were.
#include "services/people/ServicesMailsSignatures.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/base/BaseXiKS.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableCP_SMSType.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_mails_signatures_test {

using test::TStandServicesKS;

// Members initialise in declaration order, so Stand comes first: B, Mails and Signatures are all
// taken from it. Moved above it, they would read a stand not yet built.
struct TStandMails {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceMailType> Mails = Stand.Local<IServiceMailType>();
  Ptr<IServiceSignature> Signatures = Stand.Local<IServiceSignature>();

  // From here on, changes to both tables are noted in Stand.Journal under these two prefixes,
  // which lets a test prove that a refused call wrote nothing.
  TStandMails() {
    Stand.Journaliser(B.XiMailType(), QStringLiteral("mt"));
    Stand.Journaliser(B.XiSignature(), QStringLiteral("sg"));
  }
  // Runs AAppel inside the stand's remote-call envelope and gives back what it raised as text: ""
  // when nothing was raised, otherwise the class and message, as in "ERangeError: Valeur hors
  // limites".
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
};

TEST(ServicesMailsSignatures, ModelesDeMail) {
  TStandMails s;
  uint32_t m = 0;
  EXPECT_EQ(s.Appel([&] {
              s.Mails->Creer(TypeOrigineCreationMailType::OCMT_Utilisateur, TypeCategorieModeleMail::CMM_Annulation,
                             "Annulation", "Cours annulé", "Le cours est annulé",
                             {TypeOptionVisibiliteMessage::OVM_Client}, m);
            }),
            "");
  TypeMailType mail = s.B.XiMailType()->Lire(m);
  EXPECT_EQ(mail._Categorie, int32_t(TypeCategorieModeleMail::CMM_Annulation));
  EXPECT_EQ(mail.ProduitsUtilisateurs, TypeProduitsMessage{TypeProduitMessage::PQS_KS});
  // The set holding OVM_Client alone is stored as the number 2, a single bit set.
  EXPECT_EQ(mail._OptionsVisibilite, 2u);
  // Another product's template comes back to this product's users when rewritten whole.
  mail.ProduitsUtilisateurs = TypeProduitsMessage{TypeProduitMessage::PQS_ZOL};
  // Written straight into the table, because no method of the service takes ProduitsUtilisateurs
  // as a parameter.
  s.B.XiMailType()->ModifierArticle(m, mail);
  EXPECT_EQ(s.Appel([&] {
              s.Mails->Modifier(m, TypeOrigineCreationMailType::OCMT_Utilisateur, TypeCategorieModeleMail::CMM_Divers,
                                "Divers", "Objet", "Corps", {});
            }),
            "");
  EXPECT_EQ(s.B.XiMailType()->Lire(m).ProduitsUtilisateurs, TypeProduitsMessage{TypeProduitMessage::PQS_KS});
  EXPECT_EQ(s.Appel([&] { s.Mails->ModifierTexte(m, ""); }), "");
  // An empty text is a value like another: it replaces "Corps", and the subject read on the next
  // line shows that the setter leaves the other fields alone.
  EXPECT_EQ(s.B.XiMailType()->Lire(m).Texte, "");
  EXPECT_EQ(s.B.XiMailType()->Lire(m).Objet, "Objet");
  EXPECT_EQ(s.Appel([&] { s.Mails->ModifierObjet(m, "Nouvel objet"); }), "");
  EXPECT_EQ(s.Appel([&] { s.Mails->ModifierLibelle(m, "Autre"); }), "");
  EXPECT_EQ(s.B.XiMailType()->Lire(m).Libelle, "Autre");

  // Taken after the changes that succeeded. The three calls that follow are all refused, so the
  // journal must still equal this copy.
  const QStringList journal = s.Stand.Journal;
  EXPECT_EQ(s.Appel([&] {
              // Row m exists and the category is a valid one, so the origin alone can cause this
              // refusal.
              s.Mails->Modifier(m, TypeOrigineCreationMailType(1), TypeCategorieModeleMail::CMM_Divers, "x", "y", "z",
                                {});
            }),
            "ERangeError: Valeur hors limites");
  EXPECT_EQ(s.Appel([&] {
              uint32_t n = 0;
              s.Mails->Creer(TypeOrigineCreationMailType::OCMT_Utilisateur, TypeCategorieModeleMail(4), "x", "y", "z",
                             {}, n);
            }),
            "ERangeError: Valeur hors limites");
  // One template was created, so 99 designates no row. The test looks at the start of the text
  // only, the rest being the message.
  EXPECT_TRUE(s.Appel([&] { s.Mails->ModifierTexte(99, "x"); }).startsWith("EExceptionArticleInexistant"));
  EXPECT_EQ(s.Stand.Journal, journal);
  EXPECT_EQ(s.Appel([&] { s.Mails->Supprimer(m); }), "");
  EXPECT_EQ(s.B.XiMailType()->NombreArticles(), 0);
}

TEST(ServicesMailsSignatures, Signatures) {
  TStandMails s;
  uint32_t a = 0, b = 0;
  // The label may be empty, and the picture is any bytes: these three are no image.
  EXPECT_EQ(s.Appel([&] { s.Signatures->Creer("", TByteDynArray{1, 2, 3}, a); }), "");
  EXPECT_EQ(s.B.XiSignature()->Lire(a).Libelle, "");
  EXPECT_EQ(s.Appel([&] { s.Signatures->Creer("Direction", {}, b); }), "");
  EXPECT_EQ(s.Appel([&] { s.Signatures->ModifierLogo(a, {}); }), "");
  EXPECT_TRUE(s.B.XiSignature()->Lire(a).Logo.empty());
  EXPECT_EQ(s.Appel([&] { s.Signatures->ModifierLibelle(a, "Tampon"); }), "");
  // Copied before two refusals on the missing row 99, one from a change and one from a deletion.
  const QStringList journal = s.Stand.Journal;
  EXPECT_TRUE(s.Appel([&] { s.Signatures->ModifierLibelle(99, "x"); }).startsWith("EExceptionArticleInexistant"));
  EXPECT_TRUE(s.Appel([&] { s.Signatures->Supprimer(99); }).startsWith("EExceptionArticleInexistant"));
  EXPECT_EQ(s.Stand.Journal, journal);
  EXPECT_EQ(s.Appel([&] { s.Signatures->Supprimer(a); }), "");
  // Both deletion methods are run, one on each signature, and the count of 0 below shows that each
  // removed its row.
  EXPECT_EQ(s.Appel([&] { s.Signatures->_Supprimer(b); }), "");
  EXPECT_EQ(s.B.XiSignature()->NombreArticles(), 0);
}

}  // namespace services_mails_signatures_test
}  // namespace ks
