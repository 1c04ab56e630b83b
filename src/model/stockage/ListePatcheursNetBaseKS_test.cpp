/*
 * Checks the corrections applied to the data of an older base: the rule that selects them, the
 * effect of the corrections run one by one, and the run that reading a file triggers. Most tests
 * fill a test base, then call one Patch method directly, or Appliquer, which selects by product
 * and version, runs the selection and gathers errors and a report. The test services write their
 * calls to a journal in order, so many expectations are exact ordered lists; corrections that work
 * on the tables are checked by reading the rows again. A second run on the same base therefore
 * clears the journal first and takes a new list.
 */
#include "model/stockage/ListePatcheursNetBaseKS.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "core/serialisation/Resultat.h"
#include "model/base/FabriqueParametresKS.h"
#include "model/parametres/ParametresKS_DemiPension.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Etablissement.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/testing/ParametresKSEssai.h"
#include "model/testing/PatcheursEssai.h"

namespace ks {
namespace {

using essai::TBasePatcheursEssai;
using G = TypeGenreRessource;
using P = TypeProduitQuarnSolvane;
using O = TypeOptionApplicationPatch;

QStringList Filtrer(const QStringList& AAppels, const QString& ADebut) {
  QStringList l;
  for (const QString& a : AAppels)
    if (a.startsWith(ADebut)) l << a;
  return l;
}

// A null result gives an empty text, so a test that some title is absent also passes when no error
// was returned. The parts of the message are joined with " / ", which the expected texts below
// include.
QString Message(const Ptr<IResultat>& AErreur) {
  return AErreur ? MessageResultatComplet(AErreur.get(), true, QStringLiteral(" / ")) : QString();
}

// The rule, one registered correction at a time: products, bounds, options
// and the conversion flag.
TEST(ListePatcheursNetBase, RegleDeSelection) {
  const TypeVersion v95{9, 5}, v10{10, 0, 0}, v11{11, 0, 1, 0}, v12{12, 0, 0, 0};
  // The first fields describe a correction, from produits to options; the others describe the file
  // and the program, then the expected decision. An empty version as min or max means no bound on
  // that side.
  struct Cas {
    const char* quoi;
    TypeProduitsQuarnSolvane produits;
    TypeVersion min, max;
    TypeOptionsApplicationPatch options;
    uint8_t produit;
    TypeVersion version;
    bool conversion, debogage, attendu;
  };
  const TypeProduitsQuarnSolvane ks{P::PQS_KS};
  const Cas cas[] = {
      {"sous le maximum", ks, {}, v10, {}, 4, v95, false, false, true},
      {"au maximum", ks, {}, v10, {}, 4, v10, false, false, false},
      {"10.0 est sous 10.0.0", ks, {}, v10, {}, 4, TypeVersion{10, 0}, false, false, true},
      {"12.0.0.0 n'est pas sous 12.0.0", ks, {}, TypeVersion{12, 0, 0}, {}, 4, v12, false, false, false},
      {"entre les bornes", ks, v10, v12, {}, 4, v11, false, false, true},
      {"sous le minimum", ks, v10, v12, {}, 4, v95, false, false, false},
      {"minimum seul, au-dessus", ks, v10, {}, {}, 4, v12, false, false, true},
      {"minimum seul, au-dessous", ks, v10, {}, {}, 4, v95, false, false, false},
      {"sans bornes", ks, {}, {}, {}, 4, v12, false, false, true},
      {"sans bornes, conversion", ks, {}, {}, {}, 4, v12, true, false, true},
      {"produit voisin", ks, {}, {}, {}, 2, v95, false, false, false},
      {"produit au-delà de 15", TypeProduitsQuarnSolvane{P::PQS_KS, P(15)}, {}, {}, {}, 16, v95, true, true, false},
      {"produit 15 admis", TypeProduitsQuarnSolvane{P(15)}, {}, {}, {}, 15, v95, false, false, true},
      {"debug seulement, programme livré", ks, {}, {}, {O::OAP_DebugSeulement}, 4, v95, false, false, false},
      {"debug seulement, programme de mise au point", ks, {}, {}, {O::OAP_DebugSeulement}, 4, v95, false, true, true},
      {"sur conversion, bornes, hors bornes, sans conversion", ks, {}, v10, {O::OAP_SurConversionBase}, 4, v12, false,
       false, false},
      {"sur conversion, bornes, hors bornes, conversion", ks, {}, v10, {O::OAP_SurConversionBase}, 4, v12, true, false,
       true},
      {"sur conversion, bornes, dans les bornes", ks, {}, v10, {O::OAP_SurConversionBase}, 4, v95, false, false, true},
      {"sur conversion, sans bornes, sans conversion", ks, {}, {}, {O::OAP_SurConversionBase}, 4, v95, false, false,
       false},
      {"sur conversion, sans bornes, conversion", ks, {}, {}, {O::OAP_SurConversionBase}, 4, v95, true, false, true},
      {"conversion sans l'option, hors bornes", ks, {}, v10, {}, 4, v12, true, false, false},
  };
  for (const Cas& c : cas) {
    // The action is empty because DoitAppliquer only decides; it is called on the class, so this
    // table needs neither a base nor a list.
    const TypePatcheur p{c.produits, c.min, c.max, c.options, [] {}, QStringLiteral("essai")};
    EXPECT_EQ(TListePatcheursNetBase::DoitAppliquer(p, c.produit, c.version, c.conversion, c.debogage), c.attendu)
        << c.quoi;
  }
}

// The planning's eleven corrections in order, and those a file of each
// version gets; another product's file gets none, and the conversion flag
// changes nothing (none has an option).
TEST(ListePatcheursNetBaseKS, CorrectionsSelonLaVersionDuFichier) {
  TBasePatcheursEssai b;
  // One list serves for all the cases below: DoitAppliquer receives the version and the product of
  // each case as arguments, so the 9.5 given here does not limit them.
  const Ptr<TListePatcheursNetBaseKS> liste = b.Liste(TypeVersion{9, 5});
  // The size is asserted first because the indexes 0, 6 and 10 are read just after; a shorter list
  // would be read out of its bounds.
  ASSERT_EQ(liste->Patcheurs().size(), 11u);
  EXPECT_EQ(liste->Patcheurs()[0].Nom, QStringLiteral("Ressources sans nom"));
  EXPECT_EQ(liste->Patcheurs()[6].Nom, QStringLiteral("Mots de passe des étudiants"));
  EXPECT_EQ(liste->Patcheurs()[10].Nom, QStringLiteral("Genres de ressources de la demi-pension"));
  // The numbers in attendus are positions counted from 1, so 7 is Patcheurs()[6], the students'
  // passwords.
  struct Cas {
    TypeVersion version;
    uint8_t produit;
    std::vector<int> attendus;
  };
  const Cas cas[] = {
      {TypeVersion{8, 0, 0, 0}, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {TypeVersion{9, 5}, 4, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11}},
      {TypeVersion{10, 0, 0}, 4, {5, 6, 8, 9, 10, 11}},
      {TypeVersion{11, 0, 1}, 4, {5, 6, 9, 11}},
      {TypeVersion{11, 0, 2, 0}, 4, {5, 6, 11}},
      {TypeVersion{12, 0, 0}, 4, {5, 6}},
      {TypeVersion{9, 5}, uint8_t(P::PQS_ZOL), {}},
      {TypeVersion{9, 5}, uint8_t(P::PQS_VELMARA), {}},
  };
  for (const Cas& c : cas)
    for (bool conversion : {false, true}) {
      // Positions are collected in list order, so the comparison checks the order of the selection
      // as well as its content.
      std::vector<int> choisis;
      for (std::size_t i = 0; i < liste->Patcheurs().size(); ++i)
        if (TListePatcheursNetBase::DoitAppliquer(liste->Patcheurs()[i], c.produit, c.version, conversion, false))
          choisis.push_back(int(i) + 1);
      EXPECT_EQ(choisis, c.attendus) << c.version.EnChaine(QStringLiteral("."), 0).toStdString() << " produit "
                                     << int(c.produit) << " conversion " << conversion;
    }
}

// A nameless teacher's wishes and unavailabilities become the teachers'
// default before it is deleted; a nameless room is deleted without any;
// named resources stay; failures of either call are ignored and not reported.
TEST(ListePatcheursNetBaseKS, RessourcesSansNom) {
  // The three nameless resources are a teacher, a room and a class, each of which takes a
  // different path; Durand is the named one that must not appear in the journal.
  TBasePatcheursEssai b;
  const uint32_t prof = b.Ressource(G::Professeur, {});
  const uint32_t salle = b.Ressource(G::Salle, {});
  b.Ressource(G::Professeur, QStringLiteral("Durand"));
  const uint32_t classe = b.Ressource(G::Classe, {});
  // Both ends of the range belong to it: 2 to 3 is expected as [2,3] and 10 to 10 as [10].
  auto dispo = [&](uint32_t r, TypeGenreDisponibilite g, int32_t debut, int32_t fin) {
    TypeDisponibiliteRessource d{.Genre = g, .NumeroRessource = r, .PlaceDebut = debut, .PlaceFin = fin,
                                 .DomaineDisponibilite = cDomaineComplet};
    b->XiDisponibiliteRessource()->CreerArticle(d);
  };
  dispo(prof, TypeGenreDisponibilite::GRDisponibilite, 2, 3);
  dispo(prof, TypeGenreDisponibilite::GRVoeu, 10, 10);
  // The room has an unavailability too, which shows that its deletion without a call for defaults
  // comes from its kind and not from a lack of data.
  dispo(salle, TypeGenreDisponibilite::GRDisponibilite, 5, 6);

  Ptr<TListePatcheursNetBaseKS> liste = b.Liste(TypeVersion{9, 5});
  liste->PatchRessourcesSansNom();
  // The call for defaults has to come before the deletion of the same resource, since it takes its
  // places from that resource. The teacher's lists come out as [2,3] and [10]; the class, which
  // has no places stored, still gets a call, with two empty lists.
  EXPECT_EQ(b.Journal.Appels,
            (QStringList{QStringLiteral("IndispoParDefaut.Modifier 0 [2,3] [10]"),
                         QStringLiteral("Ressource.Supprimer %1").arg(prof), QStringLiteral("Ressource.Supprimer %1").arg(salle),
                         QStringLiteral("IndispoParDefaut.Modifier 2 [] []"),
                         QStringLiteral("Ressource.Supprimer %1").arg(classe)}));

  // The test services record the deletions but leave the rows in the tables, so the second run
  // finds the same three nameless resources.
  b.Journal.Appels.clear();
  // The first text refuses the calls for defaults of any kind, the second only the deletion of the
  // teacher. The room and the class can still be deleted.
  b.Journal.Refus = QStringList{QStringLiteral("IndispoParDefaut"), QStringLiteral("Ressource.Supprimer %1").arg(prof)};
  liste = b.Liste(TypeVersion{9, 5});
  Ptr<IResultat> erreur;
  // Appliquer runs all the corrections selected for 9.5, not just this one, which is why the
  // journal is filtered before it is compared.
  liste->Appliquer(nullptr, false, erreur);
  EXPECT_EQ(Filtrer(b.Journal.Appels, QStringLiteral("Ressource.Supprimer")),
            (QStringList{QStringLiteral("Ressource.Supprimer %1").arg(prof), QStringLiteral("Ressource.Supprimer %1").arg(salle),
                         QStringLiteral("Ressource.Supprimer %1").arg(classe)}));
  EXPECT_FALSE(Message(erreur).contains(QStringLiteral("Ressources sans nom"))) << Message(erreur).toStdString();
  // Only the deletions count in the report: the teacher's is refused, giving 1 failure, and those
  // of the room and the class give 2 corrections. The refused defaults add nothing.
  EXPECT_EQ(liste->Rapport().Information(QStringLiteral("Ressources sans nom")),
            QStringLiteral("2 corrigé(s), 1 échec(s)"));
}

// Subjects without a label are deleted; a kind of establishment without a
// label loses its establishments first, and a refusal abandons that kind,
// reported. (Older files hold such rows; the tables' checks would refuse
// them now, so they are added as they are.)
TEST(ListePatcheursNetBaseKS, MatieresEtGenresDEtablissementSansLibelle) {
  TBasePatcheursEssai b;
  // 90 is the Ident of the row, the value shown in error messages. The function returns the record
  // number, which is what the service calls carry; the two must not be mixed up.
  const uint32_t sansLibelle = essai::AjouterBrutEssai(b->XiMatiere(), 90, [](TypeMatiere& m) { m.Libelle.clear(); });
  const uint32_t vide = essai::AjouterBrutEssai(b->XiGenreEtablissement(), 90, [](TypeGenreEtablissement& g) { g.Libelle.clear(); });
  const uint32_t lycee = b.CreerDepuisDefauts(b->XiGenreEtablissement(), [&](TypeGenreEtablissement& g) { g.Libelle = QStringLiteral("Genre essai"); });
  auto etablissement = [&](const QString& n, uint32_t g) {
    return b.CreerDepuisDefauts(b->XiEtablissement(), [&](TypeEtablissement& e) {
      e.Nom = n;
      e.NumeroRNE = n;
      e.NumeroGenreEtablissement = g;
    });
  };
  const uint32_t e1 = etablissement(QStringLiteral("A"), vide), e2 = etablissement(QStringLiteral("B"), vide);
  // This establishment has a kind with a label, so it must keep it and stay out of the journal.
  etablissement(QStringLiteral("C"), lycee);

  Ptr<TListePatcheursNetBaseKS> liste = b.Liste(TypeVersion{9, 5});
  liste->PatchMatieresSansLibelle();
  EXPECT_EQ(b.Journal.Appels, QStringList{QStringLiteral("Matiere.Supprimer %1").arg(sansLibelle)});

  b.Journal.Appels.clear();
  liste->PatchGenresEtablissementSansLibelle();
  // Both establishments are set to kind 0 before the deletion, so that nothing refers to the kind
  // any more when it is deleted.
  EXPECT_EQ(b.Journal.Appels, (QStringList{QStringLiteral("Etablissement.ModifierGenre %1 0").arg(e1),
                                           QStringLiteral("Etablissement.ModifierGenre %1 0").arg(e2),
                                           QStringLiteral("GenreEtablissement.Supprimer %1").arg(vide)}));

  b.Journal.Appels.clear();
  // Refusing the first of the two establishments shows where the work stops: neither the second
  // one nor the kind itself may be touched after it.
  b.Journal.Refus = QStringList{QStringLiteral("Etablissement.ModifierGenre %1").arg(e1)};
  Ptr<IResultat> erreur;
  liste = b.Liste(TypeVersion{9, 5});
  liste->Appliquer(nullptr, false, erreur);
  // Two filters are needed because the deletion of the kind begins with "GenreEtablissement",
  // which the first prefix does not match. The single expected call proves that both later steps
  // are absent.
  EXPECT_EQ(Filtrer(b.Journal.Appels, QStringLiteral("Etablissement")) +
                Filtrer(b.Journal.Appels, QStringLiteral("GenreEtablissement")),
            QStringList{QStringLiteral("Etablissement.ModifierGenre %1 0").arg(e1)});
  const QString message = Message(erreur);
  // The report of a correction is a line of dashes, its title, then one entry for each failure,
  // which names the row by its Ident, 90, and not by its record number.
  EXPECT_TRUE(message.contains(
      QStringLiteral("------------------------------------ / Genres d'établissement sans libellé / Ident 90 : refusé")))
      << message.toStdString();
  // The failure is counted once for the kind, not once for each of its establishments.
  EXPECT_EQ(liste->Rapport().Information(QStringLiteral("Genres d'établissement sans libellé")),
            QStringLiteral("0 corrigé(s), 1 échec(s)"));
}

// A nameless civility is taken off its students, guardians and resources,
// then deleted; a refusal on the way abandons it, reported.
TEST(ListePatcheursNetBaseKS, CivilitesSansNom) {
  TBasePatcheursEssai b;
  const uint32_t vide = essai::AjouterBrutEssai(b->XiCivilite(), 90, [](TypeCivilite& c) { c.Nom.clear(); });
  // A civility with a name, and below it a student who uses it: neither may appear in the journal.
  const uint32_t m = b.CreerDepuisDefauts(b->XiCivilite(), [&](TypeCivilite& c) { c.Nom = QStringLiteral("M."); });
  const uint32_t eleve = b.CreerDepuisDefauts(b->XiEleve(), [&](TypeEleve& e) {
    e.Nom = QStringLiteral("Martin");
    e.NumeroCivilite = vide;
  });
  b.CreerDepuisDefauts(b->XiEleve(), [&](TypeEleve& e) {
    e.Nom = QStringLiteral("Petit");
    e.NumeroCivilite = m;
  });
  const uint32_t responsable = b.CreerDepuisDefauts(b->XiResponsable(), [&](TypeResponsable& r) {
    r.Nom = QStringLiteral("Martin");
    r.NumeroCivilite = vide;
  });
  const uint32_t prof =
      b.Ressource(G::Professeur, QStringLiteral("Durand"), [&](TypeRessource& r) { r.NumeroCivilite = vide; });

  b.Liste(TypeVersion{9, 5})->PatchCivilitesSansNom();
  // The deletion comes last, once the student, the guardian and the teacher no longer use the
  // civility. The trailing 0 in the first three calls is the empty civility they receive.
  EXPECT_EQ(b.Journal.Appels, (QStringList{QStringLiteral("Eleve.ModifierCivilite %1 0").arg(eleve),
                                           QStringLiteral("Responsable.ModifierCivilite %1 0").arg(responsable),
                                           QStringLiteral("Professeur.ModifierCivilite %1 0").arg(prof),
                                           QStringLiteral("Civilite.Supprimer %1").arg(vide)}));

  b.Journal.Appels.clear();
  // The guardian is the middle step, so the refusal comes after the student's call and before
  // those of the teacher and of the deletion.
  b.Journal.Refus = QStringList{QStringLiteral("Responsable.ModifierCivilite")};
  Ptr<IResultat> erreur;
  b.Liste(TypeVersion{9, 5})->Appliquer(nullptr, false, erreur);
  // Neither the teacher's call nor the deletion may follow the refusal. The student's call begins
  // with "Eleve", so these filters leave it out.
  EXPECT_EQ(Filtrer(b.Journal.Appels, QStringLiteral("Civilite")) + Filtrer(b.Journal.Appels, QStringLiteral("Professeur")),
            QStringList{});
  EXPECT_TRUE(Message(erreur).contains(QStringLiteral("Civilités sans nom / Ident 90 : refusé")))
      << Message(erreur).toStdString();
}

// Family relations without element go in one call that goes on after an
// error; contributions of no weight lose their personalisations and are
// removed, whatever either call answers.
TEST(ListePatcheursNetBaseKS, RelationsDeFamilleEtApportsDeCursus) {
  TBasePatcheursEssai b;
  // The rows are added as they are, since an element of 0 is the very state to correct. The Ident
  // also serves as the family number, which gives each row a family of its own.
  auto relation = [&](uint32_t AIdent, uint32_t AElement) {
    return essai::AjouterBrutEssai(b->XiRelationFamille(), AIdent, [&](TypeRelationFamille& r) {
      r.NumeroElement = AElement;
      r.NumeroFamille = AIdent;
    });
  };
  auto apport = [&](uint32_t AIdent, int32_t AQuotite) {
    return essai::AjouterBrutEssai(b->XiApportCursus(), AIdent, [&](TypeApportCursus& a) {
      a.NumeroMatiereCursus = AIdent;
      a.QuotiteMatiere = AQuotite;
    });
  };
  // The rows to remove, 1 and 3, surround one to keep, here and for the contributions below, so
  // that a correction which stopped at the first match or took everything would be noticed.
  const uint32_t r1 = relation(1, 0);
  relation(2, 5);
  const uint32_t r3 = relation(3, 0);
  const uint32_t a1 = apport(1, 0);
  apport(2, 3);
  const uint32_t a3 = apport(3, 0);
  ASSERT_NE(r3, 0u);
  ASSERT_NE(a3, 0u);
  // The removal of personalisations is refused by its own service, apart from the journal's list
  // of refusals. The contributions must be removed all the same.
  b.RessourcesCursus->Refuses << QStringLiteral("EnleverPersonnalisations");
  b.Journal.ErreurResultat = QStringLiteral("relation protégée");

  // Version 13.0 is above the bounds of the other corrections, which leaves numbers 5 and 6 of the
  // list. That is why the journal can be compared whole, without a filter.
  Ptr<TListePatcheursNetBaseKS> liste = b.Liste(TypeVersion{13, 0});
  Ptr<IResultat> erreur;
  liste->Appliquer(nullptr, false, erreur);
  // Both relations are expected in one call with a table of numbers, not in one call for each
  // relation.
  EXPECT_EQ(b.Journal.Appels,
            QStringList{QStringLiteral("Famille.SupprimerTableauRelationsFamille [%1,%2] 1").arg(r1).arg(r3)});
  EXPECT_EQ(b.RessourcesCursus->Appels, (QStringList{QStringLiteral("EnleverPersonnalisations %1 1").arg(a1),
                                                      QStringLiteral("EnleverPersonnalisations %1 1").arg(a3)}));
  EXPECT_EQ(b.MatieresCursus->Appels,
            (QStringList{QStringLiteral("EnleverApport %1").arg(a1), QStringLiteral("EnleverApport %1").arg(a3)}));
  const QString message = Message(erreur);
  // The error of the relations is reported under their title, while the refusals met by the
  // contributions leave no trace in the message.
  EXPECT_TRUE(message.contains(QStringLiteral("Relations de famille sans élément / relation protégée")))
      << message.toStdString();
  EXPECT_FALSE(message.contains(QStringLiteral("Apports"))) << message.toStdString();
}

// Every student of a file before 9.0.0 gets a new password of the
// publication's length (8 when it is 0), drawn without repeated characters,
// not masked; no two students share one.
TEST(ListePatcheursNetBaseKS, MotsDePasseDesEtudiants) {
  TBasePatcheursEssai b;
  std::vector<uint32_t> eleves;
  // Twenty students make 190 pairs, so a password given twice has many chances to be seen.
  for (int i = 0; i < 20; ++i) eleves.push_back(b.Eleve(QStringLiteral("E%1").arg(i)));
  b.Liste(TypeVersion{8, 5})->PatchMotsDePasseEleves();
  ASSERT_EQ(b.Eleves->MotsDePasse.size(), eleves.size());
  QSet<QString> distincts;
  for (const QString& mdp : b.Eleves->MotsDePasse) {
    EXPECT_EQ(mdp.size(), 8) << mdp.toStdString();
    // A set keeps one copy of each character, so its size equals the length only when none is
    // repeated: "abca" would give 3 against 4.
    EXPECT_EQ(QSet<QChar>(mdp.begin(), mdp.end()).size(), mdp.size()) << mdp.toStdString();
    distincts.insert(mdp);
  }
  // Students who shared a password would leave the set smaller than the number of students.
  EXPECT_EQ(distincts.size(), qsizetype(eleves.size()));
  EXPECT_EQ(b.Journal.Appels.front(), QStringLiteral("Eleve.ModifierMotDePasse %1 0").arg(eleves.front()));
}

// Stored links the computed links now produce are deleted; the others stay:
// two TDs of one class in different partitions, links without a shared
// student, links to an option group, links in a class whose links do not
// follow its students, links across classes while the switch is off.
TEST(ListePatcheursNetBaseKS, LiensEntrePartiesDesormaisCalcules) {
  TBasePatcheursEssai b;
  // LiensSelonEleves makes the links of a class follow its students. Class A has it on and class C
  // has it off, which alone must keep the links stored between groups of C.
  const uint32_t a = b.Ressource(G::Classe, QStringLiteral("A"), [](TypeRessource& r) { r.LiensSelonEleves = true; });
  const uint32_t c = b.Ressource(G::Classe, QStringLiteral("C"), [](TypeRessource& r) { r.LiensSelonEleves = false; });
  const uint32_t pa = b.Partition(a, QStringLiteral("P1"));
  // Adds a TD to a partition that already exists. PartieDeClasse, used further down, gives the
  // group a partition of its own instead, and this difference separates A2 from A3.
  auto td = [&](uint32_t partition, const char* nom) {
    const uint32_t t = b.Ressource(G::TD, QString::fromLatin1(nom));
    b.MettreDansPartition(t, partition);
    return t;
  };
  const uint32_t a1 = td(pa, "A1"), a2 = td(pa, "A2");
  const uint32_t a3 = b.PartieDeClasse(a, G::TD, QStringLiteral("A3"));  // a partition of its own
  const uint32_t a4 = td(pa, "A4");
  const uint32_t opt = b.PartieDeClasse(a, G::Option, QStringLiteral("Latin"));
  const uint32_t c1 = b.PartieDeClasse(c, G::TD, QStringLiteral("C1"));
  const uint32_t c2 = b.PartieDeClasse(c, G::TD, QStringLiteral("C2"));
  const uint32_t alice = b.Eleve(QStringLiteral("Alice"));
  // Alice is in all the groups except A4, and Bruno is only in A4. A link with A4 therefore has no
  // student in common, while the other links below share Alice.
  for (uint32_t r : {a, a1, a2, a3, opt, c1, c2}) b.Inscrire(alice, r);
  const uint32_t bruno = b.Eleve(QStringLiteral("Bruno"));
  b.Inscrire(bruno, a4);
  auto lien = [&](uint32_t x, uint32_t y) {
    return b.CreerDepuisDefauts(b->XiLiensPartie(), [&](TypeLiensPartie& l) {
      l.NumeroRessource1 = x;
      l.NumeroRessource2 = y;
    });
  };
  // A1 and A2 are two TDs of partition P1, in a class that follows its students, and share Alice:
  // all the conditions are met, so this link alone is deleted. Each link after it fails at least
  // one of them.
  const uint32_t calcule = lien(a1, a2);
  const uint32_t partitions = lien(a1, a3);
  const uint32_t sansEleve = lien(a1, a4);
  const uint32_t option = lien(a2, opt);
  const uint32_t sansLiensEleves = lien(c1, c2);
  const uint32_t autreClasse = lien(a1, c1);

  b.Liste(TypeVersion{10, 5})->PatchLiensPartieCalcules();
  // This correction deletes in the table itself and not through a journaled service, so the result
  // is read back from the rows.
  TXiLiensPartie* liens = b->XiLiensPartie();
  TypeLiensPartie l;
  EXPECT_FALSE(liens->TryLireArticle(calcule, &l));
  for (uint32_t garde : {partitions, sansEleve, option, sansLiensEleves, autreClasse})
    EXPECT_TRUE(liens->TryLireArticle(garde, &l)) << garde;
}

// A stored link across two classes whose groups share a student is one the
// computed links make only while the configuration links groups of other
// classes by their students: it is deleted then, kept otherwise.
TEST(ListePatcheursNetBaseKS, LiensEntreClassesSelonLaConfiguration) {
  // Each setting gets a new base, because the link is deleted in one of the two cases and could
  // not serve again.
  for (bool autresClasses : {false, true}) {
    test::CoteParametresKS cote;
    TBaseXiKS* base = cote.base.get();
    // Creates a row in any table. The record type is taken from the return type of Lire, without
    // const or reference; decltype does not evaluate the call, so nothing is read. The defaults
    // are set before AModifier so that its values are not overwritten.
    auto creer = [](auto* ATable, auto AModifier) {
      std::remove_cvref_t<decltype(ATable->Lire(0))> r;
      ATable->InitialiserNouvelArticle(r);
      AModifier(r);
      return ATable->CreerArticle(r);
    };
    // Resources do not go through creer because their initialisation also needs the kind.
    auto ressource = [&](G AGenre, const char* ANom) {
      TypeRessource r;
      base->XiRessource()->InitialiserArticle(r, AGenre);
      r.Nom = QString::fromLatin1(ANom);
      return base->XiRessource()->CreerArticle(r);
    };
    // The group belongs to its class only by way of a partition, so three rows are needed: the
    // group, a partition of the class, and the relation between the two.
    auto td = [&](uint32_t AClasse, const char* ANom) {
      const uint32_t t = ressource(G::TD, ANom);
      const uint32_t p = creer(base->XiPartition(), [&](TypePartition& x) {
        x.Nom = QString::fromLatin1(ANom);
        x.NumeroClasse = AClasse;
      });
      creer(base->XiRelationRessourcePartition(), [&](TypeRelationRessourcePartition& x) {
        x.NumeroRessource = t;
        x.NumeroPartition = p;
      });
      return t;
    };
    const uint32_t a1 = td(ressource(G::Classe, "A"), "A1");
    const uint32_t b1 = td(ressource(G::Classe, "B"), "B1");
    const uint32_t eleve = creer(base->XiEleve(), [](TypeEleve& e) { e.Nom = QStringLiteral("Alice"); });
    // Alice is in both groups, which meets the condition on students; the setting is then the one
    // thing that changes between the two passes.
    for (uint32_t t : {a1, b1})
      creer(base->XiRelationRessourceEleve(), [&](TypeRelationRessourceEleve& x) {
        x.GenreRessource = G::TD;
        x.NumeroRessource = t;
        x.NumeroEleve = eleve;
      });
    const uint32_t lien = creer(base->XiLiensPartie(), [&](TypeLiensPartie& l) {
      l.NumeroRessource1 = a1;
      l.NumeroRessource2 = b1;
    });
    cote.Configuration()->SetLienSelonElevesAutresClasses(autresClasses);
    TListePatcheursNetBase::Creer<TListePatcheursNetBaseKS>(base, 4, TypeVersion{10, 0, 5})->PatchLiensPartieCalcules();
    TypeLiensPartie l;
    // TryLireArticle answers true when the link is still there. With the setting off it is kept,
    // so true is expected; with it on, the link is gone and false is expected.
    EXPECT_EQ(base->XiLiensPartie()->TryLireArticle(lien, &l), !autresClasses) << autresClasses;
  }
}

// A student's link to a grading service of a period goes when the service
// has a parent service; the links to top services stay.
TEST(ListePatcheursNetBaseKS, EtudiantsDesSousServicesDeNotation) {
  TBasePatcheursEssai b;
  // Service 20 is the child of service 10. This relation is what makes 20 a sub-service; 10 is
  // nobody's child and so counts as a top service.
  essai::AjouterBrutEssai(b->XiRelationServicesNotation(), 1, [](TypeRelationServicesNotation& r) {
    r.NumeroFils = 20;
    r.NumeroPere = 10;
  });
  const uint32_t pSous = essai::AjouterBrutEssai(b->XiRelationPeriodeNotationServiceNotation(), 1,
                                                 [](TypeRelationPeriodeNotationServiceNotation& r) { r.NumeroServiceNotation = 20; });
  const uint32_t pPere = essai::AjouterBrutEssai(b->XiRelationPeriodeNotationServiceNotation(), 2,
                                                 [](TypeRelationPeriodeNotationServiceNotation& r) { r.NumeroServiceNotation = 10; });
  // The student's row does not name the service directly: it points to the row joining a period
  // and a service, which holds the service number. The path is sous, pSous, 20, which has parent
  // 10, so the row goes; for pere it is pPere, then 10, which has no parent, so the row stays.
  const uint32_t sous = essai::AjouterBrutEssai(b->XiRelationEleveServiceNotation(), 1, [&](TypeRelationEleveServiceNotation& r) {
    r.NumeroRelationPeriodeNotationService = pSous;
  });
  const uint32_t pere = essai::AjouterBrutEssai(b->XiRelationEleveServiceNotation(), 2, [&](TypeRelationEleveServiceNotation& r) {
    r.NumeroRelationPeriodeNotationService = pPere;
  });
  b.Liste(TypeVersion{11, 0, 1})->PatchSousServicesNotation();
  TypeRelationEleveServiceNotation r;
  EXPECT_FALSE(b->XiRelationEleveServiceNotation()->TryLireArticle(sous, &r));
  EXPECT_TRUE(b->XiRelationEleveServiceNotation()->TryLireArticle(pere, &r));
}

// Each TD and option group takes the availabilities of its partition's
// class; a group without partition is left; an error answered is reported.
TEST(ListePatcheursNetBaseKS, DisponibilitesDesTDEtOptions) {
  TBasePatcheursEssai b;
  const uint32_t a = b.Ressource(G::Classe, QStringLiteral("A"));
  const uint32_t td = b.PartieDeClasse(a, G::TD, QStringLiteral("A1"));
  const uint32_t opt = b.PartieDeClasse(a, G::Option, QStringLiteral("Latin"));
  // This TD has no partition, hence no class to copy from, and must not cause a call.
  b.Ressource(G::TD, QStringLiteral("Seul"));
  Ptr<TListePatcheursNetBaseKS> liste = b.Liste(TypeVersion{10, 5});
  liste->PatchDisponibilitesTDEtOptions();
  // Each call reads source>target: the class comes first and the group that receives its
  // availabilities second.
  EXPECT_EQ(b.Journal.Appels, (QStringList{QStringLiteral("Ressource.DupliquerDisponibilites %1>%2").arg(a).arg(td),
                                           QStringLiteral("Ressource.DupliquerDisponibilites %1>%2").arg(a).arg(opt)}));
}

// The lunch-break rule of classes also applies to partitions; kinds without
// classes are left, and a second run changes nothing.
TEST(ListePatcheursNetBaseKS, GenresDeLaDemiPension) {
  using GX = TypeGenreRessourceEx;
  struct Cas {
    TypeGenresRessourcesEx avant, apres;
  };
  // The first case gains PartitionEx because it has ClasseEx. The second has no class and stays as
  // it is, and the third already has both kinds, so nothing is left to add.
  const Cas cas[] = {
      {{GX::ProfesseurEx, GX::ClasseEx}, {GX::ProfesseurEx, GX::ClasseEx, GX::PartitionEx}},
      {{GX::ProfesseurEx, GX::EleveEx}, {GX::ProfesseurEx, GX::EleveEx}},
      {{GX::ClasseEx, GX::PartitionEx}, {GX::ClasseEx, GX::PartitionEx}},
  };
  for (const Cas& c : cas) {
    test::CoteParametresKS cote;
    TParametresDemiPension* dp = cote.DemiPension();
    ASSERT_NE(dp, nullptr);
    dp->SetGenresRessources(c.avant);
    // Counted after the starting value is set, so that a change recorded by that setting is not
    // attributed to the correction.
    const std::size_t changements = cote.Modifications(TypeParametresKS::pkDemiPension).size();
    Ptr<TListePatcheursNetBaseKS> liste =
        TListePatcheursNetBase::Creer<TListePatcheursNetBaseKS>(cote.base.get(), 4, TypeVersion{11, 5});
    liste->PatchGenresDemiPension();
    EXPECT_EQ(dp->GetGenresRessources(), c.apres);
    const std::size_t apresUn = cote.Modifications(TypeParametresKS::pkDemiPension).size();
    // One change is expected when the value differs and none when it is already right: the
    // parameters must not be marked as modified for nothing.
    EXPECT_EQ(apresUn - changements, c.avant == c.apres ? 0u : 1u);
    // The second run starts from the corrected value, so both the value and the number of recorded
    // changes must stay where they are.
    liste->PatchGenresDemiPension();
    EXPECT_EQ(dp->GetGenresRessources(), c.apres);
    EXPECT_EQ(cote.Modifications(TypeParametresKS::pkDemiPension).size(), apresUn);
  }
}

// A file of another product is left as it is, however old.
TEST(ListePatcheursNetBaseKS, FichierDUnAutreProduit) {
  TBasePatcheursEssai b;
  // A nameless room in a file as old as 8.0 would be deleted if the product were PQS_KS, so the
  // empty journal is due to the product alone.
  b.Ressource(G::Salle, {});
  b.CreerDepuisDefauts(b->XiMatiere(), [](TypeMatiere& m) { m.Libelle.clear(); });
  Ptr<IResultat> erreur;
  // Conversion is on here, which shows that it does not get round the product. The error must stay
  // null, not become an empty result.
  b.Liste(TypeVersion{8, 0}, P::PQS_ZOL)->Appliquer(nullptr, true, erreur);
  EXPECT_TRUE(b.Journal.Appels.isEmpty()) << b.Journal.Appels.join(u';').toStdString();
  EXPECT_EQ(erreur.get(), nullptr);
}

// Reading an older base file through the base file layer runs the planning's
// corrections for the file's version, and their errors are reported under
// "PATCHS CORRECTIFS".
TEST(ListePatcheursNetBaseKS, LectureDUnFichierAncien) {
  // The earlier format (signature 3342), data version 7.5: "PARAMBASE", the
  // civilities in their layout before 10.0.2 ("M.", then a nameless one of
  // Ident 9), "NOTIFICATIONS".
  essai::TOctetsAncienFormatKS civilites;
  civilites.Entier(9).Entier(2);
  // Each civility is written as a marker, its Ident and its name. The one named "M." is there to
  // show that a civility with a name is left alone.
  civilites.Entier(MarqueurArticleEcrit).Entier(3).ChaineCourte5("M.");
  civilites.Entier(MarqueurArticleEcrit).Entier(9).ChaineCourte5("");
  essai::TOctetsAncienFormatKS f;
  f.Mot(3342).o.append(char(1)).append(char(3));
  f.Entier(4).Entier(4).Entier(7).Entier(5).Entier(0).Entier(0);
  f.Entier(3).Entier(0x10);
  const QByteArray identifiant("{7A1C4E20-5B3D-4F6A-9E81-2C0D3B4A5F69}");
  // The identifier is preceded by its length in a single byte; its 38 characters fit.
  f.o.append(char(identifiant.size())).append(identifiant).append(char(0));
  f.Texte("PARAM").Entier(0);
  f.Donnee("PARAMBASE", "TNetDonneeParametresBaseKS", {});
  f.Donnee("CIVILITE", "TNetCivilite", civilites.o);
  f.Donnee("NOTIFICATIONS", "TNetDonneeNotification", {});
  // The folder is deleted with this object, so it has to live until both readings below are done.
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("ancienne.kal"));
  {
    // The inner block closes the file at its end, which writes out what is still buffered before
    // the base reads it.
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(f.o);
  }

  // The first pass reads the same file with the corrections switched off, which proves that the
  // calls and the error of the second pass come from them and not from the reading itself.
  for (bool patcheurs : {false, true}) {
    essai::TStandNetBaseKS stand(true, TypeVersion{10, 5, 0, 0});
    stand.Instanciateur->Patcheurs = patcheurs;
    TListeProxiesServicesInvocables proxies;
    essai::TJournalServicesPatchEssai journal;
    // The refusal produces the error whose place in the message is checked at the end.
    journal.Refus << QStringLiteral("Civilite.Supprimer");
    Ptr<essai::TServiceCivilitePatchEssai> civilite = Nouveau<essai::TServiceCivilitePatchEssai>(&journal);
    Ptr<essai::TServiceElevePatchEssai> eleve = Nouveau<essai::TServiceElevePatchEssai>(&journal);
    Ptr<essai::TServiceResponsablePatchEssai> responsable = Nouveau<essai::TServiceResponsablePatchEssai>(&journal);
    Ptr<essai::TServiceProfesseurPatchEssai> professeur = Nouveau<essai::TServiceProfesseurPatchEssai>(&journal);
    essai::InstallerServiceEssai<IServiceCivilite>(proxies, civilite.get());
    essai::InstallerServiceEssai<IServiceEleve>(proxies, eleve.get());
    essai::InstallerServiceEssai<IServiceResponsable>(proxies, responsable.get());
    essai::InstallerServiceEssai<IServiceProfesseur>(proxies, professeur.get());
    // The teachers' service also answers for the general resource service, so one object is
    // installed under two interfaces.
    essai::InstallerServiceEssai<IServiceRessource>(proxies, professeur.get());
    // The base receives the address of a local list, which must be in place before the reading
    // because the corrections run during it.
    stand.Base->SetListeProxies(&proxies);

    Ptr<IResultat> erreur;
    try {
      stand.NetBase->LireBaseDepuisFichiers(chemin, {}, erreur, nullptr, nullptr, nullptr);
    } catch (EResultat& e) {
      FAIL() << MessageResultatComplet(e.GetResultat().get(), true, QStringLiteral(" / ")).toStdString();
    }
    // Detached before the assertions below, because a failed ASSERT leaves the test at once while
    // the base would still hold the address of the local list.
    stand.Base->SetListeProxies(nullptr);
    ASSERT_TRUE(stand.NetBase->EstChargee());
    // The file gives an Ident, while the service call carries the record number allotted in the
    // base, so it has to be looked up. Zero would mean that the civility was not read.
    const uint32_t sansNom = stand.Base->XiCivilite()->NumeroDepuisIdent(9);
    ASSERT_NE(sansNom, 0u);
    const QString message = Message(erreur);
    if (!patcheurs) {
      EXPECT_TRUE(journal.Appels.isEmpty());
      EXPECT_FALSE(message.contains(QStringLiteral("PATCHS CORRECTIFS"))) << message.toStdString();
      continue;
    }
    // At version 7.5 all the corrections are selected, yet one call is expected: the file has no
    // students, guardians or resources, so there is nothing to detach and the deletion comes
    // straight away.
    EXPECT_EQ(journal.Appels, QStringList{QStringLiteral("Civilite.Supprimer %1").arg(sansNom)});
    // The title of the whole run comes first, then the line of dashes, the title of the correction
    // and the row, named by the Ident it has in the file.
    EXPECT_TRUE(message.contains(QStringLiteral("PATCHS CORRECTIFS / ------------------------------------ / "
                                                "Civilités sans nom / Ident 9 : refusé")))
        << message.toStdString();
  }
}

}  // namespace
}  // namespace ks
