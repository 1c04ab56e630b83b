// Programmes and their contents: the owner, positions kept consecutive,
// moves with and without exchange, positions out of range refused; the
// associated services made once and removed by association; copies of
// programmes (free copy names within 40 characters) and of contents, with
// their links and attached documents; deletions with their links.
#include "services/timetable/ServicesProgramme.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/interfaces/ServiceKS_DocumentJoint.h"
#include "model/objets/FluxSerialisable.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_DocumentJoint.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_programme_test {

using O = TypeOptionOperationTableau;
using test::TBaseKSTest;
using test::TStandServicesKS;

// The order of the members matters. The temporary folder is declared before the stand, so it is
// destroyed after it and outlives the base that has paths in it. B must come after Stand, which it
// refers to, and Prof last, since its initialiser calls Ressource, which writes through B.
struct TStandProgrammes {
  QTemporaryDir Dossier;
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceProgramme> Programmes = Stand.Local<IServiceProgramme>();
  Ptr<IServiceProgrammeContenu> Contenus = Stand.Local<IServiceProgrammeContenu>();
  uint32_t Prof = Ressource(TypeGenreRessource::Professeur, "Prof");

  // Gives the base a place for external files before a test attaches a document. Both paths lie in
  // the temporary folder, so nothing is left on the disk once the stand is gone.
  TStandProgrammes() {
    TXiFichierExterne* fichiers = B.XiFichierExterne();
    fichiers->SetInstanciateurConfiguration(Nouveau<TInstanciateurConfigurationFichierExterneKS>(
        Stand.Base.Base.get(), Dossier.filePath(QStringLiteral("Programme"))));
    fichiers->InitialiserConfiguration(Dossier.filePath(QStringLiteral("planning.kal")));
  }
  // Writes the resource straight to its table, without a service, and returns its number.
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    return B.XiRessource()->CreerArticle(r);
  }
  // Runs the calls as a distant client's and returns what they raised as text: empty when nothing
  // was raised, otherwise the exception's class, then its message, as in "ERangeError: Valeur hors
  // limites".
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  // The programme belongs to Prof. EXPECT is used here and in Contenu because the ASSERT macros
  // return without a value and cannot stand in a function that returns one.
  uint32_t Programme(const QString& ANom) {
    uint32_t p = 0;
    EXPECT_EQ(Appel([&] { Programmes->Creer(Prof, ANom, p); }), "");
    return p;
  }
  uint32_t Contenu(uint32_t AProgramme, const QString& ANom) {
    uint32_t c = 0;
    EXPECT_EQ(Appel([&] { Contenus->Creer(AProgramme, ANom, c); }), "");
    return c;
  }
  // Read from the table and not through the service, so that a test sees what was really stored.
  int32_t Ordre(uint32_t AContenu) { return B.XiProgrammeContenu()->Lire(AContenu).NoOrdre; }
  uint32_t URL(const QString& ANom) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiURL(), [&](TypeURL& u) { u.Nom = ANom; });
  }
  TCardinalDynArray URLs(uint32_t AContenu) {
    TCardinalDynArray r;
    B.XiRelationURLProgrammeContenu()->NumerosURLsDuContenu(AContenu, r);
    return r;
  }
  TCardinalDynArray Documents(uint32_t AContenu) {
    TCardinalDynArray r;
    B.XiRelationDocumentJoint()->DocumentsJointsDuProgrammeContenu(AContenu, r);
    return r;
  }
};

// A new content goes last with its defaults; the second of four deleted,
// the later ones move back; a move with exchange towards a free position
// changes nothing; a position below 1 is refused.
TEST(ServiceProgrammeContenu, PositionsConsecutives) {
  TStandProgrammes s;
  uint32_t p = 0;
  // There is no resource 0 to own the programme. Only the start is compared, which leaves the
  // message free to change.
  EXPECT_TRUE(s.Appel([&] { s.Programmes->Creer(0, "P", p); }).startsWith("EExceptionArticleInexistant"));
  p = s.Programme("P");
  // The numbers stay in the order of creation, a to d, whatever their positions become: c[0] is
  // "a" throughout the test.
  std::vector<uint32_t> c;
  for (const char* nom : {"a", "b", "c", "d"}) c.push_back(s.Contenu(p, nom));
  const TypeProgrammeContenu premier = s.B.XiProgrammeContenu()->Lire(c[0]);
  EXPECT_EQ(premier.NoOrdre, 1);
  EXPECT_EQ(premier.NbSeance, 1);
  EXPECT_EQ(premier.Delai, -1);
  EXPECT_EQ(s.Ordre(c[3]), 4);
  // With four contents, position 9 holds nothing to exchange with: the call raises nothing and "a"
  // stays at 1.
  EXPECT_EQ(s.Appel([&] { s.Contenus->ModifierNoOrdre(c[0], 9, true); }), "");
  EXPECT_EQ(s.Ordre(c[0]), 1);
  // "a" at 1 and "c" at 3 change places, which gives c, b, a, d.
  EXPECT_EQ(s.Appel([&] { s.Contenus->ModifierNoOrdre(c[0], 3, true); }), "");
  EXPECT_EQ(s.Ordre(c[0]), 3);
  EXPECT_EQ(s.Ordre(c[2]), 1);
  // Position 0 is refused even without exchange, and here the message is compared too.
  EXPECT_EQ(s.Appel([&] { s.Contenus->ModifierNoOrdre(c[2], 0, false); }), "ERangeError: Valeur hors limites");
  // "c" at 1 changes places with "a" at 3, which gives a, b, c, d again. The deletion below counts
  // on this order.
  EXPECT_EQ(s.Appel([&] { s.Contenus->ModifierNoOrdre(c[2], 3, true); }), "");  // back as they were
  // "b" leaves position 2: "a" before it keeps 1, "c" goes from 3 to 2 and "d" from 4 to 3.
  EXPECT_EQ(s.Appel([&] { s.Contenus->SupprimerTableau(std::vector<uint32_t>{c[1]}, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_EQ(s.Ordre(c[0]), 1);
  EXPECT_EQ(s.Ordre(c[2]), 2);
  EXPECT_EQ(s.Ordre(c[3]), 3);
  TCardinalDynArray nouveaux;
  // Three contents remain, so the two new ones take positions 4 and 5.
  EXPECT_EQ(s.Appel([&] { s.Contenus->CreerXNouveaux(p, 2, nouveaux); }), "");
  ASSERT_EQ(nouveaux.size(), 2u);
  EXPECT_EQ(s.Ordre(nouveaux[1]), 5);
}

// One association per subject and set of resources; removing one by its
// number keeps the programme's others; the owner must be among the teachers.
TEST(ServiceProgramme, ServicesAssocies) {
  TStandProgrammes s;
  const uint32_t p = s.Programme("P");
  const uint32_t classe = s.Ressource(TypeGenreRessource::Classe, "6A"), autre = s.Ressource(TypeGenreRessource::Classe, "6B");
  const uint32_t m = TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiere(), [](TypeMatiere& x) { x.Libelle = "Maths"; });
  TXiRelationProgrammeRessource& relations = *s.B.XiRelationProgrammeRessource();
  // The second turn repeats the same association. The count stays at two rows, one for the class
  // and one for the teacher, where a second association would have made four.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(s.Appel([&] {
                s.Programmes->AssocierUnService(p, std::vector<uint32_t>{classe}, std::vector<uint32_t>{s.Prof}, m);
              }),
              "");
  EXPECT_EQ(relations.NombreArticles(), 2);
  // The list of teachers is empty, so the owner is not in it. The call raises nothing, but it adds
  // no row either.
  EXPECT_EQ(s.Appel([&] { s.Programmes->AssocierUnService(p, std::vector<uint32_t>{autre}, std::vector<uint32_t>{}, m); }),
            "");
  EXPECT_EQ(relations.NombreArticles(), 2);
  // Another class makes another set of resources, hence a second association, numbered 2, with its
  // own two rows.
  EXPECT_EQ(s.Appel([&] {
              s.Programmes->AssocierUnService(p, std::vector<uint32_t>{autre}, std::vector<uint32_t>{s.Prof}, m);
            }),
            "");
  EXPECT_EQ(relations.IdentsParIdentRPR(2).size(), 2u);
  // Takes away both rows of association 1. The two still found by the programme are those of
  // association 2.
  EXPECT_EQ(s.Appel([&] { s.Programmes->EnleverLeServiceAssocieI(1); }), "");
  EXPECT_TRUE(relations.IdentsParIdentRPR(1).empty());
  EXPECT_EQ(relations.IdentsParProgramme(p).size(), 2u);
}

// A programme's copies: the second candidate name when the first is the
// owner's, never above 40 characters, each content with its position,
// texts, links and documents; a content's copy goes last, unnamed; a
// programme's deletion takes its contents, links and associations.
TEST(ServiceProgramme, CopiesEtSuppression) {
  TStandProgrammes s;
  // 38 characters are chosen to force a cut: with " (2)" added the name would have 42, so at most
  // 36 of the original can remain in a copy's name of 40.
  const uint32_t p = s.Programme(QString(38, QLatin1Char('N')));
  const uint32_t c1 = s.Contenu(p, "Intro"), c2 = s.Contenu(p, "Suite");
  // The description, the 3 sessions and the delay of 7 all differ from a new content's defaults (1
  // and -1 for the last two), so a copy that lost them would show.
  ASSERT_EQ(s.Appel([&] { s.Contenus->ModifierDescription(c2, "Chapitre 2"); }), "");
  ASSERT_EQ(s.Appel([&] { s.Contenus->ModifierNbSeance(c2, 3); }), "");
  ASSERT_EQ(s.Appel([&] { s.Contenus->ModifierDelai(c2, 7); }), "");
  const uint32_t u = s.URL("https://exemple.fr");
  // The same address is given twice in one call and must leave a single link.
  ASSERT_EQ(s.Appel([&] { s.Contenus->AjouterURLs(c2, std::vector<uint32_t>{u, u}); }), "");
  EXPECT_EQ(s.URLs(c2), TCardinalDynArray{u});
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  flux->Flux().Write("doc", 3);
  // Writing three bytes leaves the position at their end; it goes back to 0 so that the document
  // is read from its start.
  flux->Flux().SetPosition(0);
  uint32_t document = 0;
  ASSERT_EQ(s.Appel([&] { s.Stand.Local<IServiceDocumentJoint>()->Creer(s.Prof, "cours.pdf", "", flux.get(), c2, document); }),
            "");

  TCardinalDynArray copies;
  // The same programme is listed twice, so the second copy has to find a name that the first has
  // not just taken.
  ASSERT_EQ(s.Appel([&] { s.Programmes->DupliquerTableau(std::vector<uint32_t>{p, p}, copies, O::OOT_AnnulerSiErreur); }),
            "");
  ASSERT_EQ(copies.size(), 2u);
  const QString premier = s.B.XiProgramme()->Lire(copies[0]).Nom, second = s.B.XiProgramme()->Lire(copies[1]).Nom;
  EXPECT_LE(premier.size(), 40);
  EXPECT_LE(second.size(), 40);
  EXPECT_TRUE(second.endsWith(" (2)")) << second.toStdString();
  EXPECT_NE(premier, second);
  const TCardinalDynArray contenusCopie = s.B.XiProgrammeContenu()->IdentsParProgramme(copies[0]);
  ASSERT_EQ(contenusCopie.size(), 2u);
  const TypeProgrammeContenu suite = s.B.XiProgrammeContenu()->Lire(contenusCopie[1]);
  EXPECT_EQ(suite.Nom, "Suite");
  EXPECT_EQ(suite.Description, "Chapitre 2");
  EXPECT_EQ(suite.NbSeance, 3);
  EXPECT_EQ(suite.Delai, 7);
  EXPECT_EQ(suite.NoOrdre, 2);
  EXPECT_EQ(s.URLs(contenusCopie[1]), TCardinalDynArray{u});
  // The copy is linked to the very same document: the link is copied, not the document.
  EXPECT_EQ(s.Documents(contenusCopie[1]), TCardinalDynArray{document});

  TCardinalDynArray copiesContenu;
  ASSERT_EQ(s.Appel([&] {
              s.Contenus->DupliquerTableau(std::vector<uint32_t>{c2}, copiesContenu, O::OOT_AnnulerSiErreur);
            }),
            "");
  ASSERT_EQ(copiesContenu.size(), 1u);
  const TypeProgrammeContenu copie = s.B.XiProgrammeContenu()->Lire(copiesContenu[0]);
  EXPECT_TRUE(copie.Nom.isEmpty());
  // The copy stays in the programme of its original, which has two contents, hence position 3.
  EXPECT_EQ(copie.NoOrdre, 3);
  EXPECT_EQ(copie.Description, "Chapitre 2");
  EXPECT_EQ(s.Documents(copiesContenu[0]), TCardinalDynArray{document});

  // Takes p with "Intro", "Suite" and the unnamed copy of "Suite". The two copied programmes are
  // left alone.
  EXPECT_EQ(s.Appel([&] { s.Programmes->SupprimerTableau(std::vector<uint32_t>{p}, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_FALSE(s.B.XiProgramme()->ArticleExiste(p));
  EXPECT_FALSE(s.B.XiProgrammeContenu()->ArticleExiste(c1));
  EXPECT_TRUE(s.URLs(c2).empty());
  EXPECT_TRUE(s.B.XiDocumentJoint()->ArticleExiste(document));
  // Four contents were linked to the document: "Suite", its unnamed copy, and the "Suite" of each
  // copied programme. The first two went with p, so two links remain, and the document outlives
  // the content it was made for.
  EXPECT_EQ(s.B.XiRelationDocumentJoint()->IdentsParDocumentJoint(document).size(), 2u);
}

}  // namespace services_programme_test
}  // namespace ks
