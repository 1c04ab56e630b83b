// Curricula, their subjects, labels and quotas, modules, and the curricula
// of resources: choice groups kept or made and never lost to a failed bulk
// addition, the labels' uniqueness among linked curricula, a label going with
// its last subject, quotas and personalisations, copies, deletions refused
// while used, the year-or-periods rule of assignments, the rights of
// assignments and of their removal, and bad input (kinds, natures, numbers)
// refused with the base as it was.
#include "services/timetable/ServicesCursus.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "model/interfaces/ServiceKS_DocumentJoint.h"
#include "model/interfaces/ServiceKS_Programme.h"
#include "model/interfaces/ServiceKS_ProgrammeContenu.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_cursus_test {

using O = TypeOptionOperationTableau;
using GA = TypeGenreApport;
using NA = TypeNatureApport;
using test::TBaseKSTest;
using test::TStandServicesKS;

// Shared by all the tests below, each of which builds its own on its first line, so no row passes
// from one test to the next. Members are initialised in the order they are declared: Stand has to
// stay first, because the reference B and the four service pointers are all taken from it.
struct TStandCursus {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceMatiereCursus> Matieres = Stand.Local<IServiceMatiereCursus>();
  Ptr<IServiceCursus> Cursus = Stand.Local<IServiceCursus>();
  Ptr<IServiceModule> Modules = Stand.Local<IServiceModule>();
  Ptr<IServiceRessourceCursus> Ressources = Stand.Local<IServiceRessourceCursus>();

  // Each table gets a short prefix that starts its entries in Stand.Journal: a module created
  // under number 3 reads "m+3". Only these eight tables are registered here. Subjects, resources,
  // calendars, periods and typologies are not, so an empty journal says nothing about rows written
  // to those.
  TStandCursus() {
    Stand.Journaliser(B.XiMatiereCursus(), QStringLiteral("mc"));
    Stand.Journaliser(B.XiLibelleMatiereCursus(), QStringLiteral("lib"));
    Stand.Journaliser(B.XiApportCursus(), QStringLiteral("q"));
    Stand.Journaliser(B.XiCursus(), QStringLiteral("c"));
    Stand.Journaliser(B.XiModule(), QStringLiteral("m"));
    Stand.Journaliser(B.XiRelationCursusModule(), QStringLiteral("cm"));
    Stand.Journaliser(B.XiRessourceCursus(), QStringLiteral("rc"));
    Stand.Journaliser(B.XiPersonnalisationCursus(), QStringLiteral("p"));
  }
  // Runs the call through the stand and turns its outcome into text: empty when nothing was
  // raised, otherwise a string that starts with the exception's class, such as
  // "TResultatBaseDroitsInsuffisants". Success and refusal can thus both be checked with one
  // EXPECT_EQ. Values the call answers come back through the variables its lambda captures by
  // reference.
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  // Writes the row straight into the table, with no service and so no check of rights. The code is
  // the first three letters of the label: "Anglais" gives "Ang" and "Allemand" gives "All". Labels
  // sharing those letters would share a code.
  uint32_t Matiere(const QString& ALibelle) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [&](TypeMatiere& m) {
      m.CodeMatiere = ALibelle.left(3);
      m.Libelle = ALibelle;
    });
  }
  // EXPECT rather than ASSERT, since a function that returns a value cannot hold an ASSERT. If the
  // creation raises before answering a number, the caller gets 0 and the test goes on. Curricula
  // made without ACode all carry the code "C", and only their labels tell them apart.
  uint32_t NouveauCursus(const QString& ALibelle, const QString& ACode = QStringLiteral("C")) {
    uint32_t c = 0;
    EXPECT_EQ(Appel([&] { Cursus->Creer(ALibelle, ACode, c); }), "");
    return c;
  }
  uint32_t NouveauModule(const QString& ALibelle) {
    uint32_t m = 0;
    EXPECT_EQ(Appel([&] { Modules->Creer(ALibelle, m); }), "");
    return m;
  }
  // Expects that nothing is raised. Under the default option a subject that cannot be added is
  // reported in the result handed back, not by an exception, so callers have to look at that
  // result to see failures. Tests that expect the call itself to raise go to Matieres directly
  // instead.
  Ptr<IResultat> Ajouter(std::vector<uint32_t> AMatieres, GA AGenre, std::vector<uint32_t> AElements, NA ANature,
                         const QString& ALibelle, O AOption = O::OOT_ContinuerSiErreur) {
    Ptr<IResultat> r;
    EXPECT_EQ(Appel([&] { r = Matieres->AjouterMatieresPourElementsDuGenre(AMatieres, AGenre, AElements, ANature,
                                                                           ALibelle, AOption); }),
              "");
    return r;
  }
  // Finds the row linking a subject to a curriculum or module, by the three values that identify
  // it. The tests read 0 as "no such link". AGenre matters as much as AElement, because a
  // curriculum and a module may bear the same number.
  uint32_t Apport(GA AGenre, uint32_t AElement, uint32_t AMatiere) {
    return B.XiMatiereCursus()->IdentParGenreElementMatiere(AGenre, AElement, AMatiere);
  }
  // Reads the whole link row, so AApport must be the number of a link that exists; check it
  // against 0 first where that is in doubt.
  uint32_t LibelleDe(uint32_t AApport) { return B.XiMatiereCursus()->Lire(AApport).NumeroLibelle; }
  // InitialiserArticle comes first, so that the name and calendar set afterwards are not
  // overwritten by its defaults. With ACalendrier left at 0, the calendar stays whatever the
  // initialisation put there.
  uint32_t RessourceDe(TypeGenreRessource AGenre, const QString& ANom, uint32_t ACalendrier = 0) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    if (ACalendrier) r.NumeroCalendrier = ACalendrier;
    return B.XiRessource()->CreerArticle(r);
  }
};

// A bulk addition of optional subjects under a label text: the element's
// group of that text is joined; a new text makes a label; when no subject
// can join (already there, no such subject), a label the call made goes
// again and an existing group keeps its label and its subjects.
TEST(ServiceMatiereCursus, GroupesAuChoixEtEchecsSansPerte) {
  TStandCursus s;
  const uint32_t c = s.NouveauCursus("Licence");
  const uint32_t anglais = s.Matiere("Anglais"), allemand = s.Matiere("Allemand"), latin = s.Matiere("Latin");
  // The curriculum has no group yet, so this call makes the label "Langues" whose number the rest
  // of the test compares against.
  s.Ajouter({anglais}, GA::ApportCursus, {c}, NA::NA_AuChoix, "Langues");
  const uint32_t langues = s.LibelleDe(s.Apport(GA::ApportCursus, c, anglais));
  // Fatal on purpose: with 0 here, the later comparisons could hold between two subjects that have
  // no group at all.
  ASSERT_NE(langues, 0u);
  s.Ajouter({allemand}, GA::ApportCursus, {c}, NA::NA_AuChoix, "Langues");
  EXPECT_EQ(s.LibelleDe(s.Apport(GA::ApportCursus, c, allemand)), langues);

  // One bulk addition in which no subject can join, with the label text it is made under.
  struct Cas {
    const char* Nom;
    std::vector<uint32_t> Matieres;
    const char* Libelle;
  };
  // The first two cases name the existing group, the last a text not yet used. There "Anglais" is
  // already linked to the curriculum, though under another label, and 999 is the number of no
  // subject, so "Sciences" would be left as a label without subjects if it were kept.
  const Cas cas[] = {
      {"déjà dans le groupe", {anglais, allemand}, "Langues"},
      {"matière inexistante", {999}, "Langues"},
      {"nouveau texte, aucune matière", {anglais, 999}, "Sciences"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.Nom);
    // Counted again for each case, before the call, so that a label left behind by one case is not
    // charged to the next.
    const int32_t libelles = s.B.XiLibelleMatiereCursus()->NombreArticles();
    Ptr<IResultat> r = s.Ajouter(k.Matieres, GA::ApportCursus, {c}, NA::NA_AuChoix, QString::fromUtf8(k.Libelle));
    const Ptr<IResultatOperationTableau> tableau = Supports<IResultatOperationTableau>(r.get());
    ASSERT_TRUE(tableau);
    EXPECT_EQ(tableau->NombreSucces(), 0);
    // One failure per pair of subject and element. With the single curriculum c that is the number
    // of subjects: 2, 1 and 2 for the three cases.
    EXPECT_EQ(tableau->NombreErreurs(), int32_t(k.Matieres.size()));
    EXPECT_EQ(s.B.XiLibelleMatiereCursus()->NombreArticles(), libelles);
    EXPECT_TRUE(s.B.XiLibelleMatiereCursus()->ArticleExiste(langues));
    // Still "Anglais" and "Allemand". A failed addition must not undo links that were there before
    // it.
    EXPECT_EQ(s.B.XiMatiereCursus()->IdentsParLibelle(langues).size(), 2u);
  }
  // Under option 0 the first failure takes back every element.
  const uint32_t autre = s.NouveauCursus("Master");
  const QStringList journal = s.Stand.Journal;
  // The case that goes through, for contrast: neither curriculum has "Latin" yet. The text
  // "Langues" is new to one of them and already a group in the other, and a single call handles
  // both.
  EXPECT_EQ(s.Appel([&] {
              s.Matieres->AjouterMatieresPourElementsDuGenre(std::vector<uint32_t>{latin}, GA::ApportCursus,
                                                             std::vector<uint32_t>{autre, c}, NA::NA_AuChoix, "Langues",
                                                             O::OOT_AnnulerSiErreur);
            }),
            "");
  // The order of the elements counts here. The new curriculum comes first and could take
  // "Anglais"; c comes second and already has it. The failure on c therefore falls when there is
  // earlier work to take back, and the check below finds no link left on the first one.
  EXPECT_EQ(s.Appel([&] {
              s.Matieres->AjouterMatieresPourElementsDuGenre(std::vector<uint32_t>{anglais}, GA::ApportCursus,
                                                             std::vector<uint32_t>{autre, c}, NA::NA_AuChoix, "Neuf",
                                                             O::OOT_AnnulerSiErreur);
            }),
            "TResultatBaseCreationTableauPartielle");
  EXPECT_EQ(s.Apport(GA::ApportCursus, autre, anglais), 0u);
}

// A label's text stays unique among linked curricula: a new group, a module
// attached, a renamed label; renaming to its own text writes nothing; the
// last subject of a group takes its label, one of two leaves it.
TEST(ServiceMatiereCursus, LibellesDesCursusLies) {
  TStandCursus s;
  const uint32_t c = s.NouveauCursus("Licence"), m = s.NouveauModule("Tronc");
  const uint32_t a = s.Matiere("Anglais"), b = s.Matiere("Biologie"), d = s.Matiere("Dessin");
  s.Ajouter({a, b}, GA::ApportCursus, {c}, NA::NA_AuChoix, "Options");
  // Accepted although the curriculum has a group of the same text, because the two are not linked
  // yet. The clash only appears when the module is attached.
  s.Ajouter({d}, GA::ApportModule, {m}, NA::NA_AuChoix, "Options");
  uint32_t lien = 0;
  // Attaching would bring two "Options" together, so the link is refused as a whole rather than
  // either label being renamed.
  EXPECT_EQ(s.Appel([&] { s.Cursus->AjouterModule(c, m, lien); }), "TResultatBaseLibelleMatiereExisteDansCursus");
  const uint32_t libelleModule = s.LibelleDe(s.Apport(GA::ApportModule, m, d));
  // Giving the module's label another text removes the clash, and the same call to AjouterModule
  // then succeeds.
  EXPECT_EQ(s.Appel([&] {
              s.Matieres->ModifierTableauLibelles(std::vector<uint32_t>{libelleModule}, "Arts", GA::ApportModule,
                                                  O::OOT_AnnulerSiErreur);
            }),
            "");
  EXPECT_EQ(s.Appel([&] { s.Cursus->AjouterModule(c, m, lien); }), "");
  // Now linked: the module's label may not take the curriculum's text, nor a new module group.
  EXPECT_EQ(s.Appel([&] {
              s.Matieres->ModifierTableauLibelles(std::vector<uint32_t>{libelleModule}, "Options", GA::ApportModule,
                                                  O::OOT_AnnulerSiErreur);
            }),
            "TResultatBaseModificationTableauPartielle");
  // "Anglais" is not yet in the module, so the refusal can only come from the label's text and not
  // from a duplicate subject. Ajouter uses the option that continues, hence a message in the
  // result where the rename above raised.
  Ptr<IResultat> r = s.Ajouter({a}, GA::ApportModule, {m}, NA::NA_AuChoix, "Options");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->GetResultats()[0]->GetMessage(), "Le libellé existe déjà dans les cursus liés");
  // Emptied just before the call so that the check after it covers this rename alone, and not the
  // writes of the setup.
  s.Stand.Journal.clear();
  EXPECT_EQ(s.Appel([&] {
              s.Matieres->ModifierTableauLibelles(std::vector<uint32_t>{libelleModule}, "Arts", GA::ApportModule,
                                                  O::OOT_AnnulerSiErreur);
            }),
            "");
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();

  // The label's number has to be read before the deletions: it is reached through the link of
  // "Anglais", which the next call removes.
  const uint32_t options = s.LibelleDe(s.Apport(GA::ApportCursus, c, a));
  EXPECT_EQ(s.Appel([&] { s.Matieres->Supprimer(s.Apport(GA::ApportCursus, c, a)); }), "");
  EXPECT_TRUE(s.B.XiLibelleMatiereCursus()->ArticleExiste(options));
  // "Biologie" was the last subject under the label, so the label's row goes with it. After the
  // deletion above it still had this one subject and stayed.
  EXPECT_EQ(s.Appel([&] { s.Matieres->Supprimer(s.Apport(GA::ApportCursus, c, b)); }), "");
  EXPECT_FALSE(s.B.XiLibelleMatiereCursus()->ArticleExiste(options));
}

// A quota per typology: created, changed, deleted with its personalisations
// by a duration of 0; 0 on a missing quota makes nothing.
TEST(ServiceMatiereCursus, QuotitesEtPersonnalisations) {
  TStandCursus s;
  const uint32_t calendrier = TBaseKSTest::CreerDepuisDefauts(s.B.XiCalendrier(), [](TypeCalendrier& k) { k.Libelle = "K"; });
  const uint32_t c = s.NouveauCursus("Licence"), a = s.Matiere("Anglais");
  const uint32_t type = TBaseKSTest::CreerDepuisDefauts(s.B.XiTypologieCours(), [](TypeTypologieCours& t) { t.Nom = "TP-essai"; });
  s.Ajouter({a}, GA::ApportCursus, {c}, NA::NA_Obligatoire, "");
  const uint32_t apport = s.Apport(GA::ApportCursus, c, a);
  // Starts at a value other than 0 so that the check for 0 proves the call wrote its answer,
  // rather than finding the variable untouched.
  uint32_t quota = 7;
  EXPECT_EQ(s.Appel([&] { s.Matieres->ModifierQuotite(apport, type, 0, quota); }), "");
  EXPECT_EQ(quota, 0u);
  EXPECT_EQ(s.B.XiApportCursus()->NombreArticles(), 0);
  EXPECT_EQ(s.Appel([&] { s.Matieres->ModifierQuotite(apport, type, 90, quota); }), "");
  ASSERT_NE(quota, 0u);
  const uint32_t classe = s.RessourceDe(TypeGenreRessource::Classe, "6A", calendrier);
  uint32_t affectation = 0;
  // The third argument, 0, stands for the whole year instead of a period. The personalisation
  // below hangs on this assignment, so the step has to succeed before the test can go on.
  ASSERT_EQ(s.Appel([&] { s.Ressources->AffecterUnCursusALaRessource(classe, c, 0, affectation); }), "");
  EXPECT_EQ(s.Appel([&] { s.Ressources->PersonnaliserLeCursus(affectation, apport, type, true); }), "");
  EXPECT_EQ(s.B.XiPersonnalisationCursus()->NombreArticles(), 1);
  // A second variable, starting at 0, shows that the change answers the number of the existing
  // quota. Reusing the first one would pass even if nothing were written to it.
  uint32_t meme = 0;
  // From 90 to 60 in the same row: a quota is found by its subject link and its typology, so a
  // second duration changes the row and does not add another.
  EXPECT_EQ(s.Appel([&] { s.Matieres->ModifierQuotite(apport, type, 60, meme); }), "");
  EXPECT_EQ(meme, quota);
  EXPECT_EQ(s.B.XiApportCursus()->Lire(quota).QuotiteMatiere, 60);
  // This one call empties both tables. A personalisation refers to a quota of the subject and
  // typology, so it must not outlive it.
  EXPECT_EQ(s.Appel([&] { s.Matieres->ModifierQuotite(apport, type, 0, meme); }), "");
  EXPECT_EQ(s.B.XiApportCursus()->NombreArticles(), 0);
  EXPECT_EQ(s.B.XiPersonnalisationCursus()->NombreArticles(), 0);
  // A quota that does not exist: cancelled, not failed.
  Ptr<IResultat> r;
  // The quota was deleted just above while the assignment is still there, so there is nothing left
  // to personalise. The result lists the assignment's number among those cancelled and counts no
  // error.
  EXPECT_EQ(s.Appel([&] {
              r = s.Ressources->PersonnaliserTableauCursus(std::vector<uint32_t>{affectation}, apport, type, true,
                                                           O::OOT_ContinuerSiErreurRetourSucces);
            }),
            "");
  const Ptr<IResultatOperationTableau> tableau = Supports<IResultatOperationTableau>(r.get());
  ASSERT_TRUE(tableau);
  EXPECT_EQ(tableau->NombreErreurs(), 0);
  EXPECT_EQ(tableau->NumerosAnnules(), TCardinalDynArray{affectation});
}

// Kinds and natures outside their enumeration, numbers of no row, a
// missing right: refused, nothing written.
TEST(ServiceMatiereCursus, EntreesRefusees) {
  TStandCursus s;
  const uint32_t c = s.NouveauCursus("Licence"), a = s.Matiere("Anglais");
  // Everything from here to the end of the test is measured by the journal: the last check expects
  // one single entry, so any write by a refused call would show there.
  s.Stand.Journal.clear();
  uint32_t cree = 0;
  const QString horsLimites = QStringLiteral("ERangeError: Valeur hors limites");
  // The cast forces a value with no name in the enumeration. The other arguments are valid, so the
  // range of the kind is the only reason left for the refusal; the next call does the same for the
  // nature.
  EXPECT_EQ(s.Appel([&] { s.Matieres->CreerPourLElementDuGenre(a, GA(2), c, NA::NA_Obligatoire, 0, cree); }), horsLimites);
  EXPECT_EQ(s.Appel([&] { s.Matieres->CreerPourLElementDuGenre(a, GA::ApportCursus, c, NA(9), 0, cree); }), horsLimites);
  EXPECT_EQ(s.Appel([&] {
              s.Matieres->AjouterMatieresPourElementsDuGenre(std::vector<uint32_t>{a}, GA(5), std::vector<uint32_t>{c},
                                                             NA::NA_Obligatoire, "", O::OOT_ContinuerSiErreur);
            }),
            horsLimites);
  // One wrong value per tuple: the subject, then the element, then the kind. In the last, c is a
  // curriculum's number looked up among the modules, and this test has made no module yet, so it
  // is the number of no row there.
  for (const auto& [matiere, element, genre] :
       {std::tuple{999u, c, GA::ApportCursus}, std::tuple{a, 999u, GA::ApportCursus}, std::tuple{a, c, GA::ApportModule}})
    EXPECT_TRUE(s.Appel([&, matiere = matiere, element = element, genre = genre] {
                   s.Matieres->CreerPourLElementDuGenre(matiere, genre, element, NA::NA_Obligatoire, 0, cree);
                 }).startsWith("EExceptionArticleInexistant"));
  EXPECT_EQ(s.Appel([&] { s.Matieres->CreerLibelle("", cree); }), "TResultatBaseCreationImpossible");
  // Placed after the checks on bad values, so that those are refused for the values and not for
  // want of a right. From here on the user holds one right, the creation of curricula.
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::CreerCursus}));
  EXPECT_EQ(s.Appel([&] { s.Matieres->CreerPourLElementDuGenre(a, GA::ApportCursus, c, NA::NA_Obligatoire, 0, cree); }),
            "TResultatBaseDroitsInsuffisants");
  uint32_t m = 0;
  EXPECT_EQ(s.Appel([&] { s.Cursus->ModifierLibelle(c, "X"); }), "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(s.Appel([&] { s.Cursus->Supprimer(c); }), "TResultatBaseDroitsInsuffisants");
  // The one call this profile may make: creating a module passes with the right to create
  // curricula, while changing or deleting a curriculum does not.
  EXPECT_EQ(s.Appel([&] { s.Modules->Creer("M", m); }), "");
  EXPECT_EQ(s.Stand.Journal, QStringList{QStringLiteral("m+%1").arg(m)});
}

// A client's call: the element's number travels bound to the table of the
// call's kind (a module here, not the curriculum of the same number).
TEST(ServiceMatiereCursus, NumerosLiesAuGenreParUnClient) {
  TStandCursus s;
  const uint32_t c = s.NouveauCursus("Licence"), m = s.NouveauModule("Tronc"), a = s.Matiere("Anglais");
  uint32_t cree = 0;
  // Goes through the stand's distant proxy where the other tests use the local services, so the
  // numbers are really serialised on their way. The kind passed with the element decides which
  // table its number is bound to.
  EXPECT_EQ(s.Appel([&] {
              s.Stand.Distant<IServiceMatiereCursus>()->CreerPourLElementDuGenre(a, GA::ApportModule, m,
                                                                                 NA::NA_Obligatoire, 0, cree);
            }),
            "");
  // The number answered must be valid on the caller's side too, hence the comparison with the row
  // found in the base.
  EXPECT_EQ(cree, s.Apport(GA::ApportModule, m, a));
  EXPECT_EQ(s.Apport(GA::ApportCursus, c, a), 0u);
}

// Copies: a free copy label with the source's code, its modules, subjects,
// groups (one new label per group) and quotas; the numbers ascending.
TEST(ServiceCursus, DuplicationsEtSuppressions) {
  TStandCursus s;
  const uint32_t source = s.NouveauCursus("Licence", "L1"), m = s.NouveauModule("Tronc");
  const uint32_t a = s.Matiere("Anglais"), b = s.Matiere("Biologie");
  const uint32_t type = TBaseKSTest::CreerDepuisDefauts(s.B.XiTypologieCours(), [](TypeTypologieCours& t) { t.Nom = "TP-essai"; });
  s.Ajouter({a, b}, GA::ApportCursus, {source}, NA::NA_AuChoix, "Options");
  uint32_t lien = 0, quota = 0;
  ASSERT_EQ(s.Appel([&] { s.Cursus->AjouterModule(source, m, lien); }), "");
  // Only "Anglais" gets a quota, so each copy is expected to have exactly one for that subject.
  ASSERT_EQ(s.Appel([&] { s.Matieres->ModifierQuotite(s.Apport(GA::ApportCursus, source, a), type, 30, quota); }), "");
  TCardinalDynArray copies;
  // The same source is given twice on purpose: the second copy's label has to be free with regard
  // to the first copy as well as to the source.
  ASSERT_EQ(s.Appel([&] {
              s.Cursus->DupliquerTableau(std::vector<uint32_t>{source, source}, copies, O::OOT_AnnulerSiErreur);
            }),
            "");
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_LT(copies[0], copies[1]);
  const TypeCursus un = s.B.XiCursus()->Lire(copies[0]), deux = s.B.XiCursus()->Lire(copies[1]);
  EXPECT_NE(un.Libelle, deux.Libelle);
  EXPECT_EQ(un.Code, "L1");
  EXPECT_EQ(deux.Code, "L1");
  for (const uint32_t copie : copies) {
    // A copy is linked to the very module of the source; the module itself is not duplicated.
    EXPECT_EQ(s.B.XiRelationCursusModule()->NumerosModulesDuCursus(copie), TCardinalDynArray{m});
    const uint32_t ca = s.Apport(GA::ApportCursus, copie, a), cb = s.Apport(GA::ApportCursus, copie, b);
    ASSERT_NE(ca, 0u);
    // The two subjects shared a label in the source and must share one in the copy, but a new one.
    // If the copy kept the source's label, renaming or emptying the group of one curriculum would
    // touch the other.
    EXPECT_EQ(s.LibelleDe(ca), s.LibelleDe(cb));
    EXPECT_NE(s.LibelleDe(ca), s.LibelleDe(s.Apport(GA::ApportCursus, source, a)));
    EXPECT_EQ(s.B.XiApportCursus()->IdentsParMatiereCursus(ca).size(), 1u);
  }
  // Followed by a class: refused, modules and subjects kept.
  const uint32_t classe = s.RessourceDe(TypeGenreRessource::Classe, "6A");
  // Puts the source in use. The variable is reused only to receive the assignment's number, which
  // the test does not need.
  ASSERT_EQ(s.Appel([&] { s.Ressources->AffecterUnCursusALaRessource(classe, source, 0, lien); }), "");
  s.Stand.Journal.clear();
  EXPECT_EQ(s.Appel([&] { s.Cursus->Supprimer(source); }), "TResultatBaseSuppressionImpossible");
  // An empty journal shows that the refusal left no trace in the registered tables, so a source in
  // use is not stripped of its contents before the deletion fails.
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
  // A module a curriculum gathers stays; the others go with their subjects.
  const uint32_t libre = s.NouveauModule("Libre");
  s.Ajouter({a}, GA::ApportModule, {libre}, NA::NA_Obligatoire, "");
  Ptr<IResultat> r;
  // Mixes a module that cannot go with one that can. The option that continues keeps the success
  // of the second despite the failure of the first, which is named in the result.
  EXPECT_EQ(s.Appel([&] { r = s.Modules->SupprimerTableau(std::vector<uint32_t>{m, libre}, O::OOT_ContinuerSiErreur); }),
            "");
  const Ptr<IResultatOperationTableau> tableau = Supports<IResultatOperationTableau>(r.get());
  ASSERT_TRUE(tableau);
  EXPECT_EQ(tableau->NumerosEnErreur(), TCardinalDynArray{m});
  EXPECT_FALSE(s.B.XiModule()->ArticleExiste(libre));
  EXPECT_EQ(s.Apport(GA::ApportModule, libre, a), 0u);
  // A copy's deletion takes its subjects, labels, quotas and module links.
  EXPECT_EQ(s.Appel([&] { s.Cursus->Supprimer(copies[0]); }), "");
  EXPECT_TRUE(s.B.XiMatiereCursus()->IdentsParElementEtGenreApport(copies[0], GA::ApportCursus).empty());
  EXPECT_TRUE(s.B.XiRelationCursusModule()->NumerosModulesDuCursus(copies[0]).empty());
}

// Removing the contents of two curricula at once removes from each its own
// subjects and groups, with no failure for those of the other.
TEST(ServiceCursus, EnleverDansPlusieursCursus) {
  TStandCursus s;
  const uint32_t c1 = s.NouveauCursus("L1"), c2 = s.NouveauCursus("L2");
  const uint32_t a = s.Matiere("Anglais"), b = s.Matiere("Biologie");
  s.Ajouter({a}, GA::ApportCursus, {c1, c2}, NA::NA_Obligatoire, "");
  s.Ajouter({b}, GA::ApportCursus, {c1, c2}, NA::NA_AuChoix, "Options");
  // One list holds links of both curricula, so each curriculum meets a number that is not its own.
  // Under the option that cancels on error, counting that as a failure would undo the whole
  // removal.
  const std::vector<uint32_t> apports{s.Apport(GA::ApportCursus, c1, a), s.Apport(GA::ApportCursus, c2, a)};
  // Only the group of the first curriculum is given. Both groups read "Options", but each
  // curriculum has its own label row, so the second must keep its group.
  const std::vector<uint32_t> libelles{s.LibelleDe(s.Apport(GA::ApportCursus, c1, b))};
  Ptr<IResultat> r;
  EXPECT_EQ(s.Appel([&] {
              r = s.Cursus->Enlever(std::vector<uint32_t>{c1, c2}, {}, apports, libelles, O::OOT_AnnulerSiErreur);
            }),
            "");
  // With no failure to report, the call answers a null result, so callers have to test it before
  // reading it.
  EXPECT_EQ(r, nullptr);
  EXPECT_TRUE(s.B.XiMatiereCursus()->IdentsParElementEtGenreApport(c1, GA::ApportCursus).empty());
  // Each curriculum began with two links. The first loses both, one by its link and one by its
  // group; the second loses "Anglais" and keeps "Biologie".
  EXPECT_EQ(s.B.XiMatiereCursus()->IdentsParElementEtGenreApport(c2, GA::ApportCursus).size(), 1u);
  EXPECT_NE(s.Apport(GA::ApportCursus, c2, b), 0u);
}

// Assignments: the year or periods of the resource's calendar, never both;
// classes, TD and option groups only; the rights of the kind for the
// assignment and for its removal.
TEST(ServiceRessourceCursus, AnneeOuPeriodesEtDroits) {
  TStandCursus s;
  const uint32_t calendrier = TBaseKSTest::CreerDepuisDefauts(s.B.XiCalendrier(), [](TypeCalendrier& k) { k.Libelle = "K"; });
  const uint32_t autreCalendrier =
      TBaseKSTest::CreerDepuisDefauts(s.B.XiCalendrier(), [](TypeCalendrier& k) { k.Libelle = "K2"; });
  // Makes a period directly in the table. Label and order may repeat from one calendar to another:
  // "T1" with order 1 exists in both below, and only the calendar tells them apart.
  auto periode = [&](uint32_t ACalendrier, const QString& ALibelle, uint32_t AOrdre) {
    return TBaseKSTest::CreerDepuisDefauts(s.B.XiPeriode(), [&](TypePeriode& p) {
      p.Libelle = ALibelle;
      p.NumeroCalendrier = ACalendrier;
      p.Ordre = AOrdre;
    });
  };
  const uint32_t p1 = periode(calendrier, "T1", 1), p2 = periode(calendrier, "T2", 2),
                 ailleurs = periode(autreCalendrier, "T1", 1);
  const uint32_t c = s.NouveauCursus("Licence");
  const uint32_t classe = s.RessourceDe(TypeGenreRessource::Classe, "6A", calendrier);
  const uint32_t prof = s.RessourceDe(TypeGenreRessource::Professeur, "Prof");
  uint32_t a = 0;
  // Lists the period of every assignment the class has, "0" meaning the whole year. Comparing the
  // full list shows both that the new assignment is there and that the old one is gone.
  auto affectations = [&] {
    QStringList r;
    for (const uint32_t x : s.B.XiRessourceCursus()->IdentsParRessource(classe))
      r << QString::number(s.B.XiRessourceCursus()->Lire(x).NumeroPeriode);
    return r;
  };
  ASSERT_EQ(s.Appel([&] { s.Ressources->AffecterUnCursusALaRessource(classe, c, 0, a); }), "");
  // A period given while the year is assigned replaces it: the list holds p2 alone, not "0" and
  // p2. The next call goes the other way and replaces p2 by the year.
  ASSERT_EQ(s.Appel([&] { s.Ressources->AffecterUnCursusALaRessource(classe, c, p2, a); }), "");
  EXPECT_EQ(affectations(), QStringList{QString::number(p2)});
  ASSERT_EQ(s.Appel([&] { s.Ressources->AffecterUnCursusALaRessource(classe, c, 0, a); }), "");
  EXPECT_EQ(affectations(), QStringList{"0"});
  EXPECT_EQ(s.Appel([&] { s.Ressources->AffecterUnCursusALaRessource(prof, c, 0, a); }), "TResultatBaseContexteIncorrect");
  // The period exists, but in a calendar other than the class's, and that alone has it refused.
  EXPECT_EQ(s.Appel([&] { s.Ressources->AffecterUnCursusALaRessource(classe, c, ailleurs, a); }),
            "TResultatBaseContexteIncorrect");
  // The class is assigned for the year at this point. This call for a list of periods is refused,
  // where the single assignment to p2 above replaced the year.
  EXPECT_EQ(s.Appel([&] {
              s.Ressources->AffecterLesNumerosCursusParPeriode(classe, std::vector<uint32_t>{p1},
                                                               std::vector<uint32_t>{c});
            }),
            "TResultatBaseContexteIncorrect");

  // Without "Modifier des promotions" nothing of the class's curricula changes, removals included.
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCursus, Droit::ModifierTD}));
  s.Stand.Journal.clear();
  EXPECT_EQ(s.Appel([&] { s.Ressources->AffecterUnCursusALaRessource(classe, c, p1, a); }), "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(s.Appel([&] { s.Ressources->EnleverTousLesCursusDeLaRessource(classe, O::OOT_AnnulerSiErreur); }),
            "TResultatBaseDroitsInsuffisants");
  // The same want of a right shows differently here. This call works on an array of resources and
  // raises the exception for a partial deletion, while the two calls above raise the one about
  // rights.
  EXPECT_EQ(s.Appel([&] {
              s.Ressources->EnleverCursusAuxRessourcesTableau(std::vector<uint32_t>{classe}, c, O::OOT_AnnulerSiErreur);
            }),
            "TResultatBaseSuppressionTableauPartielle");
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  // Adds the one right that was lacking and repeats the removal refused above, which proves that
  // nothing else stood in its way.
  s.Stand.Base.Gestion->Accorder(Droit::ModifierDiplome);
  EXPECT_EQ(s.Appel([&] { s.Ressources->EnleverTousLesCursusDeLaRessource(classe, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_TRUE(affectations().isEmpty());
}

// The numbers of the curricula's, programmes' and documents' services as a
// client sends them: every numbered parameter (a number, an array of
// numbers, a number answered) of every method is bound to a table, and the
// names that stand for other tables in some methods go to theirs (a number
// left unbound would travel as it is and land on another row in the peer's
// base).
TEST(LiaisonsCursusProgrammes, ChaqueNumeroEstLie) {
  TStandCursus s;
  // Gives the table serialiser of a parameter, or null if the method or the parameter is unknown
  // or its serialiser is of another type. The pointer belongs to the description, which the caller
  // must keep alive while using it.
  auto serialisateur = [](IInfoServiceInvocable* ADescription, const QString& AMethode,
                          const QString& AParametre) -> TSerialisateurTable* {
    TInfoMethodeServiceInvocable* m = ADescription->GetInfoMethodeDeNom(AMethode);
    if (!m) return nullptr;
    // For an array the binding sits on the entry for its elements, so "ATableauProf.Elements" is
    // tried before "ATableauProf". A plain number has no such entry and is found by its own name.
    TInfoParametreServiceInvocable* p = m->GetInfoParametre(AParametre + QStringLiteral(".Elements"));
    if (!p) p = m->GetInfoParametre(AParametre);
    return p ? dynamic_cast<TSerialisateurTable*>(p->Serialisateur.get()) : nullptr;
  };
  // Takes the description from the proxy, the side a client calls through. Null if the proxy
  // offers none, which the callers check with ASSERT_TRUE.
  auto description = [&](const TGUID& AInterface) {
    Ptr<IAvecInfoServiceInvocable> avec = Supports<IAvecInfoServiceInvocable>(s.Stand.Proxies->GetProxy(AInterface));
    return avec ? avec->GetInfoServiceInvocable() : Ptr<IInfoServiceInvocable>();
  };
  const TGUID interfaces[] = {IServiceMatiereCursus::IID,    IServiceCursus::IID,           IServiceRessourceCursus::IID,
                              IServiceModule::IID,           IServiceProgramme::IID,        IServiceProgrammeContenu::IID,
                              IServiceDocumentJoint::IID,    IServiceDocumentJointServeur::IID};
  const QStringList pasNumeros{"AIdentRPR", "ANombre", "ANombreEchecs", "ANoOrdreProgrammeContenu",
                               "ANbSeanceProgrammeContenu", "ADelaiProgrammeContenu"};
  // Walks through the descriptions themselves instead of a list of names, so a method added to one
  // of these interfaces is checked without any change here.
  for (const TGUID& i : interfaces) {
    const Ptr<IInfoServiceInvocable> d = description(i);
    ASSERT_TRUE(d);
    for (int32_t m = 0; m < d->GetNombreMethodes(); ++m) {
      TInfoMethodeServiceInvocable* methode = d->GetInfoMethodeDIndice(m);
      for (int32_t k = 0; k < methode->NombreParametres(); ++k) {
        const QString nom = methode->GetIEmeInfoParametre(k)->Nom;
        // Numbers are recognised by their names: "ANumeroCree" by its start, "AModulesCrees" by
        // its end. A numbered parameter named otherwise would go through unnoticed, so new ones
        // should keep to these patterns or be added to the rule.
        const bool numero = (nom.startsWith("ANumero") || nom.startsWith("ATableau") || nom.endsWith("Crees") ||
                             nom.endsWith("Dupliques")) && !pasNumeros.contains(nom);
        // EXPECT, not ASSERT, so that one run names every unbound parameter as method and
        // parameter.
        if (numero) EXPECT_TRUE(serialisateur(d.get(), methode->Nom, nom)) << (methode->Nom + "." + nom).toStdString();
      }
    }
  }
  // One parameter of one method, with the class name of the table its numbers must be bound to.
  struct Cas {
    TGUID Interface;
    const char* Methode;
    const char* Parametre;
    const char* Table;
  };
  // The loop above proves only that some table is bound; these rows say which. "ANumeroCree" shows
  // the need: it leads to labels, quotas, module links or assignments, depending on the method.
  const Cas cas[] = {
      {IServiceMatiereCursus::IID, "CreerLibelle", "ANumeroCree", "TXiLibelleMatiereCursus"},
      {IServiceMatiereCursus::IID, "ModifierQuotite", "ANumeroCree", "TXiApportCursus"},
      {IServiceMatiereCursus::IID, "ModifierQuotite", "ANumeroType", "TXiTypologieCours"},
      {IServiceMatiereCursus::IID, "SupprimerMatieresPourTableau", "ATableauLibelles", "TXiLibelleMatiereCursus"},
      {IServiceMatiereCursus::IID, "EnleverTableauApportsCursus", "ATableauApportsCursus", "TXiApportCursus"},
      {IServiceCursus::IID, "AjouterModule", "ANumeroCree", "TXiRelationCursusModule"},
      {IServiceCursus::IID, "Enlever", "ATableauMatieresCursus", "TXiMatiereCursus"},
      {IServiceCursus::IID, "ModifierProprio", "ANumeroCopieUtilisateur", "TXiCopieUtilisateur"},
      {IServiceRessourceCursus::IID, "AffecterUnCursusALaRessource", "ANumeroPeriode", "TXiPeriode"},
      {IServiceRessourceCursus::IID, "AffecterUnCursusALaRessource", "ANumeroCree", "TXiRessourceCursus"},
      {IServiceRessourceCursus::IID, "PersonnaliserLeCursus", "ANumeroMatiereCursus", "TXiMatiereCursus"},
      {IServiceRessourceCursus::IID, "EnleverToutesLesPersonnalisationsDApportCursus", "ANumeroApportCursus",
       "TXiApportCursus"},
      {IServiceModule::IID, "DupliquerTableau", "AModulesCrees", "TXiModule"},
      {IServiceProgramme::IID, "AssocierUnService", "ATableauProf", "TXiRessource"},
      {IServiceProgramme::IID, "AssocierUnService", "ANumeroMatiere", "TXiMatiere"},
      {IServiceProgrammeContenu::IID, "Creer", "ANumeroProgramme", "TXiProgramme"},
      {IServiceProgrammeContenu::IID, "AjouterURLs", "ATableauURL", "TXiURL"},
      {IServiceDocumentJoint::IID, "Creer", "ANumeroProfesseur", "TXiRessource"},
      {IServiceDocumentJoint::IID, "Creer", "ANumeroProgrammeContenu", "TXiProgrammeContenu"},
      {IServiceDocumentJointServeur::IID, "RecupererDocumentJointClient", "ANumeroDocumentJoint", "TXiDocumentJoint"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(QStringLiteral("%1.%2").arg(c.Methode, c.Parametre).toStdString());
    const Ptr<IInfoServiceInvocable> d = description(c.Interface);
    // A narrower type than the lambda returns, needed to ask for the table. The cast of a null
    // pointer stays null, so a misspelt method or parameter fails at the check below instead of
    // crashing.
    auto* numero = dynamic_cast<TSerialisateurNumeroArticle*>(
        serialisateur(d.get(), QString::fromLatin1(c.Methode), QString::fromLatin1(c.Parametre)));
    ASSERT_TRUE(numero);
    ASSERT_TRUE(numero->Table());
    EXPECT_EQ(numero->Table()->ClassName(), QString::fromLatin1(c.Table));
  }
  // The read of a document may run whatever connection holds the exclusive use.
  EXPECT_EQ(description(IServiceDocumentJointServeur::IID)
                ->GetInfoMethodeDeNom(QStringLiteral("RecupererDocumentJointClient"))
                ->AutorisationsSpeciales,
            12);
}

}  // namespace services_cursus_test
}  // namespace ks
