// Letter, SMS and mail templates, sent letters and SMS, in a planning base.
#include <gtest/gtest.h>

#include "core/system/CheminsSousRacine.h"
#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableCP_LettreType.h"
#include "model/tables/TableCP_SMSType.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

using enum TypeGenreIndividu;
using enum TypeCategorieMessage;
using P = TypeProduitQuarnSolvane;

// Gives the tests one base, its message tables and a document row that the letter templates share.
// The helpers let refusals pass as exceptions, so a test can expect them directly.
struct BaseMessages {
  test::TBaseKSTest base;
  TXiLettreType* lettres = base->XiLettreType();
  TXiLettreEnvoyee* envoyees = base->XiLettreEnvoyee();
  TXiSMSType* sms = base->XiSMSType();
  TXiSMSEnvoye* smsEnvoyes = base->XiSMSEnvoye();
  TXiFichierExterne* fichiers = base->XiFichierExterne();
  // The initialiser calls Document, which uses fichiers, so this member must stay declared after
  // it.
  uint32_t document = Document("modele.doc");

  // Creates the row only, with no file on disk and no size or digest. The name goes through
  // CheminRelatifDuFichier, which throws for a name that is not bare.
  uint32_t Document(const QString& ANom, uint32_t AGenre = cGenreFichierExterneLettreType) {
    TypeFichierExterne f{.Genre = AGenre, .CheminRelatif = TXiLettreTypeCP::CheminRelatifDuFichier(ANom)};
    return fichiers->CreerArticle(f);
  }
  // ASuivante is the Ident field of another template, not the number that CreerArticle returned
  // for it; 0 means no follow-up.
  uint32_t Lettre(const QString& ALibelle, TypeGenreIndividu AGenre, TypeProduitsMessage AProduits,
                  uint32_t ASuivante = 0) {
    TypeLettreType l{.Libelle = ALibelle, .IdentLettreTypeSuivante = ASuivante, .NumeroFichierExterne = document,
                     ._GenreDestinataire = GenreIndividuEnEntier(AGenre), .ProduitsUtilisateurs = AProduits};
    return lettres->CreerArticle(l);
  }
  // The products are the same in each call, so two templates made here can differ only by name,
  // kind and category.
  uint32_t SMS(const QString& ALibelle, TypeGenreIndividu AGenre, TypeCategorieMessage ACategorie) {
    TypeSMSType s{._GenreDestinataire = GenreIndividuEnEntier(AGenre), ._Categorie = CategorieMessageEnEntier(ACategorie),
                  .Libelle = ALibelle, .ProduitsUtilisateurs = {P::PQS_KS}};
    return sms->CreerArticle(s);
  }
};

TEST(TableCP_LettreType, UniciteParLibelleGenreEtProduits) {
  BaseMessages b;
  const uint32_t ks = b.Lettre("Convocation", GI_Etudiant, {P::PQS_KS});
  // The set of products counts as a whole: {PQS_KS} and {PQS_KS, PQS_ZOL} share a product and
  // still make two distinct templates. Only an equal name, kind and set is refused.
  const uint32_t deux = b.Lettre("Convocation", GI_Etudiant, {P::PQS_KS, P::PQS_ZOL});
  EXPECT_NE(ks, deux);
  EXPECT_NE(b.Lettre("Convocation", GI_Parent, {P::PQS_KS}), 0u);
  EXPECT_THROW(b.Lettre("Convocation", GI_Etudiant, {P::PQS_KS, P::PQS_ZOL}), EExceptionCreationImpossible);
  // A template without document is refused; its letterhead must exist.
  TypeLettreType sans{.Libelle = "Sans document"};
  EXPECT_THROW(b.lettres->CreerArticle(sans), EExceptionReferencementInvalide);
  // Letterhead 77 does not exist. The record is accepted once it names the main letterhead, which
  // a new base already holds, so the letterhead was the only obstacle.
  TypeLettreType entete{.Libelle = "Entête", .NumeroFichierExterne = b.document, .NumeroEntete = 77};
  EXPECT_THROW(b.lettres->CreerArticle(entete), EExceptionReferencementInvalide);
  entete.NumeroEntete = b.base->XiEntete()->NumeroEntetePrincipal();
  EXPECT_NE(b.lettres->CreerArticle(entete), 0u);
  // The file of a template cannot go while the template points to it.
  EXPECT_THROW(b.fichiers->SupprimerArticle(b.document), Exception);
  EXPECT_EQ(b.lettres->Schema().Correcteurs.size(), 3u);
}

TEST(TableCP_LettreType, ProtectionSuiteEtOrigine) {
  BaseMessages b;
  const uint32_t premiere = b.Lettre("Relance", GI_Etudiant, {P::PQS_KS});
  // The ident is read back from the row because the link to a follow-up is stored by ident.
  const uint32_t ident = b.lettres->Lire(premiere).Ident;
  const uint32_t suite = b.Lettre("Relance 2", GI_Etudiant, {P::PQS_KS}, ident);
  const uint32_t seule = b.Lettre("Seule", GI_Etudiant, {P::PQS_KS});
  EXPECT_EQ(b.lettres->IdentsParLettreTypeSuivante(ident), TCardinalDynArray{suite});
  // Searching for 0 lists the templates without follow-up. The template suite is absent from the
  // list because it points to the first one.
  EXPECT_EQ(b.lettres->IdentsParLettreTypeSuivante(0), (TCardinalDynArray{premiere, seule}));
  // The follow-up is an ident of this table.
  TypeLettreType perdue{.Libelle = "Perdue", .IdentLettreTypeSuivante = 999, .NumeroFichierExterne = b.document};
  EXPECT_THROW(b.lettres->CreerArticle(perdue), EExceptionReferencementInvalide);

  // The result tells whether the template was added, so a second call gives false. Protection
  // blocks deletion but leaves modification open, and it concerns this template alone.
  EXPECT_TRUE(b.lettres->AjouterLettreTypeProtegee(premiere));
  EXPECT_FALSE(b.lettres->AjouterLettreTypeProtegee(premiere));
  EXPECT_FALSE(b.lettres->ArticleSupprimable(premiere));
  EXPECT_TRUE(b.lettres->ArticleModifiable(premiere));
  EXPECT_TRUE(b.lettres->ArticleSupprimable(seule));

  // ModifierArticle takes a whole record, so the row is read first and one field is changed; the
  // search by origin then finds it under its new value.
  TypeLettreType predefinie = b.lettres->Lire(seule);
  predefinie._OrigineCreation = OrigineCreationLettreTypeEnEntier(TypeOrigineCreationLettreType::OCLT_Pre_EtuConvocOral);
  ASSERT_TRUE(b.lettres->ModifierArticle(seule, predefinie));
  EXPECT_EQ(b.lettres->IdentsParOrigineCreation(TypeOrigineCreationLettreType::OCLT_Pre_EtuConvocOral),
            TCardinalDynArray{seule});
  // Emptying the table also empties the set of protected templates, so no protection outlives the
  // rows.
  b.lettres->Vider();
  EXPECT_TRUE(b.lettres->LettresTypesProtegees().Count() == 0);
}

// Names from clients are bare file names; the folders come from the external files.
TEST(TableCP_LettreType, LesNomsDeFichiersSontDesNomsNus) {
  BaseMessages b;
  EXPECT_EQ(TXiLettreTypeCP::CheminRelatifDuFichier("Convocation.doc"), "Convocation.doc");
  EXPECT_EQ(TXiLettreEnvoyeeCP::CheminRelatifDuFichier("envoi 12.pdf"), "envoi 12.pdf");
  // The names climb to a parent, give a drive, a network share or a root, or just enter a
  // subfolder. Both separators are refused whatever the platform, because stored paths use
  // backslashes.
  for (const char* nom : {"..\\..\\x.doc", "C:\\x.doc", "\\\\hote\\p\\x.doc", "/etc/passwd", "a\\b.doc"}) {
    EXPECT_THROW(TXiLettreTypeCP::CheminRelatifDuFichier(nom), ENomFichierRefuse) << nom;
    EXPECT_THROW(TXiLettreEnvoyeeCP::CheminRelatifDuFichier(nom), ENomFichierRefuse) << nom;
  }
  // Until a base file is named the folder is an empty text, not a default place.
  EXPECT_EQ(b.lettres->RepertoireLettresTypes(), "");
  // The instantiator comes first, then the base file. /bases/p.kal gives /bases/p for the base's
  // own templates, while the original ones stay under the program's folder.
  b.fichiers->SetInstanciateurConfiguration(
      Nouveau<TInstanciateurConfigurationFichierExterneKS>(&*b.base, QStringLiteral("/donnees/Programme")));
  b.fichiers->InitialiserConfiguration("/bases/p.kal");
  EXPECT_EQ(b.lettres->RepertoireLettresTypes(), "/bases/p/LettreType");
  EXPECT_EQ(b.lettres->RepertoireLettresTypesOriginales(), "/donnees/Programme/Originaux");
}

TEST(TableCP_SMSType, ProtectionEtUnicite) {
  BaseMessages b;
  const uint32_t rentree = b.SMS("Bonne rentrée", GI_Enseignant, CM_Divers);
  // Names are compared without regard to case, accented letters included: "É" equals "é".
  EXPECT_THROW(b.SMS("BONNE RENTRÉE", GI_Enseignant, CM_Divers), EExceptionCreationImpossible);
  EXPECT_THROW(b.SMS("Bonne rentrée", GI_Etudiant, CM_Divers), EExceptionCreationImpossible);  // category and products
  // The recipient's kind changed in the refused call above too, so it is the new category that
  // makes this template acceptable.
  EXPECT_NE(b.SMS("Bonne rentrée", GI_Etudiant, CM_Cours), 0u);
  EXPECT_TRUE(b.sms->AjouterSMSTypeProtege(rentree));
  // A protected SMS template can be neither changed nor deleted, whereas a protected letter
  // template can still be changed.
  EXPECT_FALSE(b.sms->ArticleModifiable(rentree));
  EXPECT_FALSE(b.sms->ArticleSupprimable(rentree));
  // Emptied, a template made again is not protected.
  b.sms->Vider();
  // The same name, kind and category as before, so a protection left behind by Vider would show
  // here.
  const uint32_t refaite = b.SMS("Bonne rentrée", GI_Enseignant, CM_Divers);
  EXPECT_TRUE(b.sms->ArticleModifiable(refaite));
  EXPECT_TRUE(b.sms->ArticleSupprimable(refaite));

  // Mail templates: unique by category and name.
  TXiMailType* mails = b.base->XiMailType();
  // The same record is created twice to meet the refusal, then accepted once its category changes.
  TypeMailType m{._Categorie = CategorieModeleMailEnEntier(TypeCategorieModeleMail::CMM_Divers), .Libelle = "Info"};
  const uint32_t info = mails->CreerArticle(m);
  EXPECT_THROW(mails->CreerArticle(m), EExceptionCreationImpossible);
  m._Categorie = CategorieModeleMailEnEntier(TypeCategorieModeleMail::CMM_Annulation);
  EXPECT_NE(mails->CreerArticle(m), 0u);
  // The category is given as its stored integer, and 2 is the one of CMM_Divers. The name is found
  // without regard to case.
  EXPECT_EQ(mails->NumeroParCategorieLibelle(2, "info"), info);
}

TEST(TableCP_LettreEnvoyee, JournalDesLettresEtDesSMS) {
  BaseMessages b;
  for (int i = 1; i <= 4; ++i) {  // students and parents 1 to 4
    // Both tables are filled in step, so number 4 exists as a student and as a parent. The
    // searches below need the kind to tell them apart.
    test::TBaseKSTest::CreerDepuisDefauts(b.base->XiEleve(), [&](TypeEleve& e) { e.Nom = QString::number(i); });
    TypeResponsable r{.Nom = QString::number(i)};
    b.base->XiResponsable()->CreerArticle(r);
  }
  const uint32_t modele = b.Lettre("Convocation", GI_Etudiant, {P::PQS_KS});
  const uint32_t copie = b.Document(TXiLettreEnvoyeeCP::CheminRelatifDuFichier("envoi1.doc"),
                                    cGenreFichierExterneLettreEnvoyee);
  // Sends one letter about student 4; only the recipient varies. Target, template and copy stay
  // the same, so searches by target or template find each letter sent.
  auto envoyer = [&](uint32_t ANumero, TypeGenreIndividu AGenre) {
    TypeLettreEnvoyee l{._GenreDestinataire = GenreIndividuEnEntier(AGenre), .NumeroDestinataire = ANumero,
                        ._GenreCible = GenreIndividuEnEntier(GI_Etudiant), .NumeroCible = 4,
                        .NumeroFichierExterne = copie, .NumeroLettreType = modele,
                        .ProduitEnvoyeur = P::PQS_KS, .Media = {TypeMediaMessage::MLE_Courriel}};
    return b.envoyees->CreerArticle(l);
  };
  const uint32_t etudiant = envoyer(4, GI_Etudiant);
  const uint32_t parent = envoyer(4, GI_Parent);
  // The number 4 is the same in both letters, so a search that ignored the kind would return two
  // rows here.
  EXPECT_EQ(b.envoyees->IdentsParDestinataire(4, GI_Etudiant), TCardinalDynArray{etudiant});
  EXPECT_EQ(b.envoyees->IdentsParDestinataire(4, GI_Parent), TCardinalDynArray{parent});
  EXPECT_EQ(b.envoyees->IdentsParCible(4, GI_Etudiant), (TCardinalDynArray{etudiant, parent}));
  EXPECT_EQ(b.envoyees->IdentsParLettreType(modele), (TCardinalDynArray{etudiant, parent}));

  // The template cannot go while letters point to it; a letter can go.
  EXPECT_THROW(b.lettres->SupprimerArticle(modele), Exception);
  EXPECT_TRUE(b.envoyees->SupprimerArticle(parent));

  // A kind stored out of range reads as nothing and designates no table.
  TypeLettreEnvoyee etrange = b.envoyees->Lire(etudiant);
  // 257 is 256 + 1: cut down to one byte it would read as 1, a valid kind. The reader has to test
  // the full value, and the row is still accepted because no table is designated for checking the
  // number.
  etrange._GenreDestinataire = 257;
  ASSERT_TRUE(b.envoyees->ModifierArticle(etudiant, etrange));
  EXPECT_FALSE(TXiLettreEnvoyee::GenreDestinataire(b.envoyees->Lire(etudiant)).has_value());
  EXPECT_EQ(TXiLettreEnvoyee::GenreCible(b.envoyees->Lire(etudiant)), GI_Etudiant);

  // Sent SMS: one row per gateway identifier, an empty one included.
  TypeSMSEnvoye s{.VMSMID = "A1", .NumeroSMSType = b.SMS("Absence", GI_Parent, CM_Absence)};
  EXPECT_NE(b.smsEnvoyes->CreerArticle(s), 0u);
  EXPECT_THROW(b.smsEnvoyes->CreerArticle(s), EExceptionCreationImpossible);
  // An empty identifier is a value like another for uniqueness: the first such row is accepted and
  // the second refused.
  s.VMSMID.clear();
  EXPECT_NE(b.smsEnvoyes->CreerArticle(s), 0u);
  EXPECT_THROW(b.smsEnvoyes->CreerArticle(s), EExceptionCreationImpossible);
  // Two of the four attempts created a row, the one with "A1" and the one with the empty
  // identifier.
  EXPECT_EQ(b.smsEnvoyes->IdentsParSMSType(s.NumeroSMSType).size(), 2u);
  EXPECT_EQ(b.smsEnvoyes->NumeroParVMSMID("A1"), 1u);
}

// The kind map gives each kind of person its table; until those tables are
// built, a number of any kind is accepted.
TEST(TableCP_LettreEnvoyee, LaCarteDesGenresDIndividus) {
  BaseMessages b;
  // The list is indexed by the value of the kind, so its order must follow the enumeration.
  const std::vector<TXiClientServeur_*>& tables = b.base->AssocParGenre().Tables(TypeInfo<TypeGenreIndividu>());
  ASSERT_EQ(tables.size(), 6u);
  EXPECT_EQ(tables[std::size_t(GI_Etudiant)], TableDeNomClasse(&*b.base, "TXiEleve"));
  // No staff member has number 12345, and the refusal shows that the number is looked up in the
  // table of its kind.
  TypeLettreEnvoyee l{._GenreDestinataire = GenreIndividuEnEntier(GI_Personnel), .NumeroDestinataire = 12345};
  EXPECT_THROW(b.envoyees->CreerArticle(l), EExceptionReferencementInvalide);
  // The internship supervisors' table is built too: its numbers are checked.
  EXPECT_EQ(tables[std::size_t(GI_MaitreDeStage)], TableDeNomClasse(&*b.base, "TXiMaitreDeStage"));
  // The number stays 12345 and only the kind changes, so the check moves to another table and
  // fails there too.
  l._GenreDestinataire = GenreIndividuEnEntier(GI_MaitreDeStage);
  EXPECT_THROW(b.envoyees->CreerArticle(l), EExceptionReferencementInvalide);
}

}  // namespace
}  // namespace ks
