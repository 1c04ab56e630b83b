// The rooms table's export and import on a planning base with its real
// services.
#include "importexport/tables/Salles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "importexport/engine/CiblesExportTxt.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "core/system/Stream.h"
#include "core/text/Chaines.h"
#include "importexport/engine/ViewsImportExport.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/testing/BaseFichierImportEssai.h"
#include "importexport/testing/ImportExportEssai.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/ReglagesChampsEssai.h"
#include "model/interfaces/ServiceKS_CoutHoraire.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/AccesseursServices.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/testing/NetBaseKSEssai.h"

namespace ks {
namespace salles_test {
using test::TPlanningImportEssai;

// --- the view table ---

TEST(Salles, VueDe27PlacesDontHuitVidesPourUnExportAutomatique) {
  // The default table keeps all 27 places filled in, so the first and last rows pin the order of
  // the rows as well as their number.
  const auto vue = TExportSalle::ConstruireListeViewChamps(false);
  ASSERT_EQ(vue.size(), 27u);
  EXPECT_EQ(vue[0].NomRef, QStringLiteral("NUMERO"));
  EXPECT_EQ(vue[0].NomAffichage, QStringLiteral("N° de salle"));
  EXPECT_EQ(vue[26].NomRef, QStringLiteral("MEMO"));
  EXPECT_EQ(vue[26].TailleFixe, 255);
  const auto automatique = TExportSalle::ConstruireListeViewChamps(true);
  ASSERT_EQ(automatique.size(), 27u);
  QStringList vides;
  // Both tables are walked with one index. A place blanked in the automatic table is reported
  // under the reference the full table holds there, so a shifted row would show up as a wrong name
  // in the list below.
  for (std::size_t i = 0; i < vue.size(); ++i)
    if (automatique[i].NomRef.isEmpty()) {
      EXPECT_TRUE(automatique[i].NomAffichage.isEmpty());
      EXPECT_EQ(automatique[i].TailleFixe, 0);
      vides.append(vue[i].NomRef);
    }
  EXPECT_EQ(vides, (QStringList{"AN_TAUX", "AN_DUREE", "AN_VOL", "PER_TAUX", "PER_DUREE", "PER_VOL", "CAnnuel",
                                "CPeriode"}));
}

TEST(Salles, LesRangeesSansChampNAtteignentPasLeChoix) {
  TPlanningImportEssai p;
  // The view works from the export class as well as the rows, and a row for which the class has no
  // field is not offered. "SITE" is absent because no site is in use in this base.
  TViewImportExportTable vue(&p.B, QStringLiteral("Salles"), ClasseImportExport<TExportSalle>(),
                             TExportSalle::ConstruireListeViewChamps(false), {});
  const QStringList& offerts = vue.ListeChamps();
  for (const char* absent : {"Deporte", "ID_CNX", "Mdp", "JourHebdo", "SITE"})
    EXPECT_FALSE(offerts.contains(QString::fromLatin1(absent))) << absent;
  EXPECT_TRUE(offerts.contains(QStringLiteral("AN_TAUX")));
  TViewImportExportTable auto_(&p.B, QStringLiteral("Salles"), ClasseImportExport<TExportSalle>(),
                               TExportSalle::ConstruireListeViewChamps(true), {});
  EXPECT_FALSE(auto_.ListeChamps().contains(QStringLiteral("AN_TAUX")));
  // A difference of exactly eight ties the offered list to the eight blanked rows: blanking them
  // takes no other column from the choice.
  EXPECT_EQ(auto_.ListeChamps().size(), offerts.size() - 8);
}

// --- export ---

struct TExportSalles {
  // Members are built in this order and destroyed in reverse. The settings therefore exist before
  // the export and outlive it, and the correspondence, which refers to fields of the export, goes
  // first.
  essai::TReglagesChampsEssai Reglages;
  QStringList Journal;
  TOptionsFormatExportKS Options;
  std::unique_ptr<TExportSalle> Export;
  std::unique_ptr<TCorrespondanceExport> Correspondance;

  TExportSalles(TBaseXiKS& ABase, bool AAutomatique, const QStringList& AChamps) {
        // List values are separated by a comma, which leaves the semicolon free for the columns of
        // the delimited text in the round trip.
        Options.SetSeparateurListe(u',');
    Export = CreerImportExport<TExportSalle>(&ABase);
    Export->SetSurExportAutomatique(AAutomatique);
    Export->SetNombreTuple(-1);
    Correspondance = std::make_unique<TCorrespondanceExport>(QStringLiteral("Salles"));
    // The order of the paths gives the order of the values in each exported line, which the
    // expectations index by position.
    for (const QString& chemin : AChamps) Correspondance->AjouterChampAExporter(Export->GetChampParPath(chemin));
  }
  // The target is built at each call with the options as they stand then, so a test can still
  // change Options between the construction and this call.
  std::vector<QStringList> Lignes() {
    essai::TCibleEssai cible(Journal, Options);
    Export->LancerExport(cible, *Correspondance, {}, nullptr);
    return cible.Lignes;
  }
};

TEST(Salles, ExportAutomatiqueDansLOrdreDesNomsEtUneLigneParFamille) {
  TPlanningImportEssai p;
  // The rooms are created out of order, B12 before A101 and code Y before X, so the expected order
  // can come only from the sort and not from the creation.
  const uint32_t b = p.Salle(QStringLiteral("B12"), QStringLiteral("Y"));
  const uint32_t a = p.Salle(QStringLiteral("A101"));
  p.Salle(QStringLiteral("B12"), QStringLiteral("X"));
  // The record is read whole, changed and written back, so that its other values are kept.
  TypeRessource r = p.Ressource(a);
  r.Memo = QStringLiteral("deux\r\nlignes");
  p.Service<IServiceRessource>()->Modifier(a, r);
  const uint32_t etage = p.Famille(QStringLiteral("Etage"), {TypeGenreFamilles::GF_Salles});
  const uint32_t aile = p.Famille(QStringLiteral("Aile"), {TypeGenreFamilles::GF_Salles});
  const uint32_t premier = p.SousFamille(etage, QStringLiteral("1er"));
  const uint32_t nord = p.SousFamille(aile, QStringLiteral("Nord"));
  uint32_t lien = 0;
  // Both subfamilies go to the same room, (B12, Y), the last in the export order. It alone can
  // take more than one line.
  p.Service<IServiceFamille>()->AjouterSousFamilleAElement(premier, TypeGenreFamilles::GF_Salles, b, lien);
  p.Service<IServiceFamille>()->AjouterSousFamilleAElement(nord, TypeGenreFamilles::GF_Salles, b, lien);

  {
    TExportSalles e(p.B, true, {"NUMERO", "NOM", "CODE", "MEMO", "COUT", "AVECRESA"});
    const auto lignes = e.Lignes();
    ASSERT_EQ(lignes.size(), 3u);
    // The line break in the memo comes out as a single space, which keeps the record on one line.
    // A room given no cost exports "0,00" rather than an empty value.
    EXPECT_EQ(lignes[0], (QStringList{"1", "A101", "", "deux lignes", "0,00", "O"}));
    // With equal names the code decides: X comes before Y although it was created later.
    EXPECT_EQ(lignes[1].mid(0, 3), (QStringList{"2", "B12", "X"}));
    EXPECT_EQ(lignes[2].mid(0, 3), (QStringList{"3", "B12", "Y"}));
  }
  {
    TExportSalles e(p.B, true, {"NUMERO", "NOM", "FAMILLES"});
    e.Options.SetOptionListe(TypeFormatExportListe::tfelUneParLigne);
    const auto lignes = e.Lignes();
    ASSERT_EQ(lignes.size(), 4u);
    // A room without a family still takes one line, with the suffix .001 and an empty family
    // value; it is not skipped.
    EXPECT_EQ(lignes[0], (QStringList{"1.001", "A101", ""}));
    EXPECT_EQ(lignes[1], (QStringList{"2.001", "B12", ""}));
    EXPECT_EQ(lignes[2].mid(0, 2), (QStringList{"3.001", "B12"}));
    EXPECT_EQ(lignes[3].mid(0, 2), (QStringList{"3.002", "B12"}));
    // The order of the two families is left open. What counts is that the lines carry different
    // values, not the same family twice.
    EXPECT_NE(lignes[2][2], lignes[3][2]);
  }
  // An export not marked automatic lists no room.
  TExportSalles manuel(p.B, false, {"NUMERO", "NOM"});
  EXPECT_TRUE(manuel.Lignes().empty());
}

// --- import ---

// A rooms import mapped column by column: the tuples' values in the order of
// AChemins.
struct TImportSalles {
  essai::TReglagesChampsEssai Reglages;
  QStringList Journal;
  TOptionsFormatImportExport Options;
  std::unique_ptr<TImportSalle> Import;
  std::vector<int32_t> Refus;

  TImportSalles(TBaseXiKS& ABase, bool AAutomatique = true) {
        Options.SetSeparateurListe(u',');
    // The flag is set in the preparation step because the fields are declared once, when the
    // import is created, and "NEW_ID" is declared or left out according to it. Set only
    // afterwards, it would come too late to add the field.
    Import = CreerImportExportPrepare<TImportSalle>(
        [&](TImportSalle& AImport) { AImport.SetSurImportAutomatique(AAutomatique); }, &ABase);
    Import->SetSurImportAutomatique(AAutomatique);
  }
  int32_t Importer(const QStringList& AChemins, std::vector<QStringList> ATuples) {
    essai::TSourceEssai source(Journal, std::move(ATuples), Options);
    std::unique_ptr<TCorrespondanceImport> correspondance;
    // The source creates the correspondence, so this comes before any column can be associated.
    source.InitialiserCorrespondance(correspondance);
    correspondance->SetAutoCorrection(false);
    // The source's columns are named by their position counted from 1. With {"CLE~NOM", "NOMBRE"},
    // column "1" feeds the name and column "2" the room count.
    for (qsizetype i = 0; i < AChemins.size(); ++i)
      correspondance->Associer(QString::number(i + 1), Import->ChercherChampParPath(AChemins[i]));
    Refus.clear();
    return Import->LancerImport(source, *correspondance,
                                [this](TypeCodeValidationImportExport ACode, TObject*, const EExceptionImportExport*, int32_t ATuple,
                                       const QStringList&) {
                                  // Three of the engine's codes count as a refusal here, 32 among
                                  // them. The tuple number kept is counted from 1.
                                  if (ACode == 21 || ACode == 31 || ACode == 32) Refus.push_back(ATuple);
                                });
  }
  QString Rapport() const { return Import->RecupererRapportFinal(); }
};

// All three parts of the key are compared, so an empty ACode finds only a room without a code:
// beside (B12, X) and (B12, Y), searching "B12" finds neither. Returns 0 when nothing matches, and
// the first number when several rooms do.
uint32_t SalleDeNom(TPlanningImportEssai& p, const QString& ANom, const QString& ACode = {}) {
  TypeRessource cle{};
  cle.Genre = TypeGenreRessource::Salle;
  cle.Nom = ANom;
  cle.Code = ACode;
  const TCardinalDynArray n = p.B.XiRessource()->IndexGenreNomCode()->Numeros(cle, 3);
  return n.empty() ? 0 : n.front();
}

TEST(Salles, TrouverOuCreerLaSalleDUneLigne) {
  TPlanningImportEssai p;
  const uint32_t uid = p.Salle(QStringLiteral("U"));
  p.Identifiant(uid, QStringLiteral("S-1"));
  // Two rooms share this name, so a line giving only "B12" cannot tell which one it means.
  p.Salle(QStringLiteral("B12"), QStringLiteral("X"));
  p.Salle(QStringLiteral("B12"), QStringLiteral("Y"));
  const uint32_t porteuse = p.Salle(QStringLiteral("C3"));
  p.Identifiant(porteuse, QStringLiteral("S-9"));
  const uint32_t seule = p.Salle(QStringLiteral("D4"), QStringLiteral("K"));
  const int32_t avant = TPlanningImportEssai::Nombre(p.B.XiRessource());

  TImportSalles i(p.B);
  const QStringList chemins{"CLE~ID_EXT", "CLE~NOM", "CAPACITE"};
  // The result counts the lines taken: five less the two refused. Each line has its own capacity,
  // so the value found on a room tells which line wrote it.
  EXPECT_EQ(i.Importer(chemins, {{"S-1", "", "11"},      // the UID's room
                                 {"", "B12", "12"},      // two namesakes: a third
                                 {"S-2", "C3", "13"},    // named room holds another UID: refused
                                 {"", "D4", "14"},       // the only one of the name
                                 {"", "", "15"}}),       // neither: refused
            3);
  EXPECT_EQ(i.Refus, (std::vector<int32_t>{3, 5}));
  EXPECT_EQ(p.Ressource(uid).EffectifSaisi, 11);
  EXPECT_EQ(p.Ressource(seule).EffectifSaisi, 14);
  // The refused third line left nothing behind: its 13 did not reach the room it named.
  EXPECT_EQ(p.Ressource(porteuse).EffectifSaisi, 0);
  // Only the second line creates a room; the refused lines add none.
  EXPECT_EQ(TPlanningImportEssai::Nombre(p.B.XiRessource()), avant + 1);
  // The created room has no code, which is why a search with an empty code finds it and not its
  // two namesakes.
  const uint32_t troisieme = SalleDeNom(p, QStringLiteral("B12"));
  ASSERT_NE(troisieme, 0u);
  EXPECT_EQ(p.Ressource(troisieme).EffectifSaisi, 12);
  EXPECT_EQ(i.Import->NbLignesErreurs(), 0);  // counted by the log handler, not here
  EXPECT_TRUE(i.Rapport().contains(QStringLiteral("Une salle a été ajoutée")));
}

TEST(Salles, TransfertDesValeursDonnees) {
  TPlanningImportEssai p;
  const uint32_t s = p.Salle(QStringLiteral("S1"));
  const uint32_t autre = p.Salle(QStringLiteral("S2"));
  p.Identifiant(autre, QStringLiteral("PRIS"));
  TypeRessource r = p.Ressource(s);
  r.NombreSalles = 5;
  r.Memo = QStringLiteral("garder");
  p.Service<IServiceRessource>()->Modifier(s, r);

  struct Cas {
    const char* Nombre;
    int32_t Attendu;
    bool Refuse;
  };
  // The cases run in order on one room that starts at 5. "3" is below 5 and is ignored, "8" raises
  // the count to 8, and "100" is refused, so the 8 expected there is the one left by the case
  // before.
  for (const Cas& c : {Cas{"3", 5, false}, Cas{"8", 8, false}, Cas{"100", 8, true}}) {
    SCOPED_TRACE(c.Nombre);
    TImportSalles i(p.B);
    i.Importer({"CLE~NOM", "NOMBRE"}, {{"S1", c.Nombre}});
    EXPECT_EQ(p.Ressource(s).NombreSalles, c.Attendu);
    // A lower count is not an error: the line is taken and the value simply not applied.
    EXPECT_EQ(i.Refus.size(), c.Refuse ? 1u : 0u);
  }
  // A new UID another room holds: kept, counted; the cost row made once and
  // set; the long label; an empty memo or telephone changes nothing.
  TImportSalles i(p.B);
  // The line still counts as taken although its identifier is not applied; the other values are
  // written all the same.
  EXPECT_EQ(i.Importer({"CLE~NOM", "NEW_ID", "COUT", "LIBLONG", "MEMO", "TEL"},
                       {{"S1", "PRIS", "12,5", "Salle une", "", ""}}),
            1);
  EXPECT_TRUE(i.Rapport().contains(QStringLiteral("Une erreur en modification : Identifiant UID existe déjà")))
      << i.Rapport().toStdString();
  const TypeRessource apres = p.Ressource(s);
  EXPECT_TRUE(apres.Identifiant.isEmpty());
  EXPECT_EQ(apres.LibelleLong, QStringLiteral("Salle une"));
  EXPECT_EQ(apres.Memo, QStringLiteral("garder"));
  // The cost is a row of its own table that the room refers to by number, 0 meaning none. The text
  // "12,5" is read with a decimal comma.
  ASSERT_NE(apres.CoutHoraire, 0u);
  EXPECT_DOUBLE_EQ(p.B.XiCoutHoraire()->Lire(apres.CoutHoraire).Valeur, 12.5);

  // The same line again, the UID left out: nothing is written.
  p.Stand.Journaliser(p.B.XiRessource(), QStringLiteral("R"));
  p.Stand.Journaliser(p.B.XiCoutHoraire(), QStringLiteral("C"));
  TImportSalles j(p.B);
  EXPECT_EQ(j.Importer({"CLE~NOM", "COUT", "LIBLONG", "MEMO", "TEL"}, {{"S1", "12,5", "Salle une", "", ""}}), 1);
  EXPECT_TRUE(p.Stand.Journal.isEmpty()) << p.Stand.Journal.join(u' ').toStdString();

  // Without administrator nor automatic run there is no "NEW_ID".
  TImportSalles manuel(p.B, false);
  EXPECT_EQ(manuel.Import->ChercherChampParPath(QStringLiteral("NEW_ID")), nullptr);
  EXPECT_NE(i.Import->ChercherChampParPath(QStringLiteral("NEW_ID")), nullptr);
}

TEST(Salles, GroupeDeSallesCreeAvecDeuxPlacesPuisRienALaSecondeFois) {
  TPlanningImportEssai p;
  {
    TImportSalles i(p.B);
    EXPECT_EQ(i.Importer({"CLE~NOM"}, {{"<Bâtiment A>A101"}}), 1);
    EXPECT_TRUE(i.Rapport().contains(QStringLiteral("Une salle a été ajoutée")));
    EXPECT_TRUE(i.Rapport().contains(QStringLiteral("Un groupe de salles a été ajouté")));
  }
  const uint32_t salle = SalleDeNom(p, QStringLiteral("A101"));
  // A group is itself a record of the room kind, found by name like any room. This is also why it
  // counts among the rooms listed in the round trip.
  const uint32_t groupe = SalleDeNom(p, QStringLiteral("Bâtiment A"));
  ASSERT_NE(salle, 0u);
  ASSERT_NE(groupe, 0u);
  // A group created by an import starts with two places, even though the line puts a single room
  // in it.
  EXPECT_EQ(p.Ressource(groupe).NombreSalles, 2);
  EXPECT_EQ(p.B.Requetes().Salles->GetGroupeDeSalles(salle), groupe);

  p.Stand.Journaliser(p.B.XiRessource(), QStringLiteral("R"));
  // The links are logged as well, since attaching the room to its group again would not show in
  // the rooms table alone.
  p.Stand.Journaliser(p.B.XiRelationRessources(), QStringLiteral("L"));
  TImportSalles j(p.B);
  EXPECT_EQ(j.Importer({"CLE~NOM"}, {{"<Bâtiment A>A101"}}), 1);
  EXPECT_TRUE(p.Stand.Journal.isEmpty()) << p.Stand.Journal.join(u' ').toStdString();
  // Both messages about additions contain this word, so its absence rules out a new room and a new
  // group at once.
  EXPECT_FALSE(j.Rapport().contains(QStringLiteral("salle")));
}

// Delimited text out of a base, into an empty base file: the same rooms,
// groups, costs and families; the base file, reopened as the server opens
// it, holds them; the same import simulated, or ended by an exception,
// leaves the file as it was.
TEST(Salles, AllerRetourParTexteDansUneBaseRouverte) {
  TPlanningImportEssai source;
  const uint32_t a = source.Salle(QStringLiteral("A101"), QStringLiteral("A1"));
  source.Salle(QStringLiteral("B12"));
  // Three places, not the two that an import gives a new group: the 3 found at the end can only
  // come from the "NOMBRE" column.
  source.GroupeDeSalles(QStringLiteral("Bâtiment A"), 3, {a});
  uint32_t cout = 0;
  source.Service<IServiceCoutHoraire>()->Creer(20.0, cout);
  source.Service<IServiceSalle>()->ModifierCoutHoraire(a, cout);
  const uint32_t etage = source.Famille(QStringLiteral("Etage"), {TypeGenreFamilles::GF_Salles});
  uint32_t lien = 0;
  source.Service<IServiceFamille>()->AjouterSousFamilleAElement(source.SousFamille(etage, QStringLiteral("1er")),
                                                                TypeGenreFamilles::GF_Salles, a, lien);

  TExportSalles e(source.B, true, {"CODE", "NOM", "NOMBRE", "COUT", "FAMILLES", "CAPACITE"});
  e.Options.SetOptionListe(TypeFormatExportListe::tfelEnListe);
  TMemoryStream flux;
  {
    // The target has its own block, so it is done with the stream before the bytes are read.
    TCibleExportTxt cible(flux, TEncodage::UTF8(), u';', e.Options);
    // A header line would be read back as a fourth tuple and imported as a room.
    cible.SetAvecEntete(false);
    ASSERT_EQ(e.Export->LancerExport(cible, *e.Correspondance, {}, nullptr), 3);
  }
  const QByteArray texte(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size()));
  std::vector<QStringList> tuples;
  // A byte order mark left in place would become part of the first code, and the last line break
  // would give an empty tuple. Splitting on the semicolon alone is enough because no value here
  // contains one.
  for (QString ligne : QString::fromUtf8(texte).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    tuples.push_back(ligne.split(u';'));
  ASSERT_EQ(tuples.size(), 3u);

  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString chemin = dossier.filePath(QStringLiteral("Salles.kal"));
  // The same columns in the same order as the export above, the name being the key that finds or
  // creates the room.
  const QStringList chemins{"CODE", "CLE~NOM", "NOMBRE", "COUT", "FAMILLES", "CAPACITE"};
  enum class Fin { Simulation, Exception, Terminee };
  // The order matters, because the three turns share one file. The simulation creates it, and the
  // next two reopen it. As the first two must leave it empty, the rooms found after the last are
  // its own work.
  for (const Fin fin : {Fin::Simulation, Fin::Exception, Fin::Terminee}) {
    SCOPED_TRACE(int(fin));
    {
      essai::TBaseFichierImportEssai fichier(chemin);
      TBaseXiKS& base = fichier.Base();
      if (fin == Fin::Simulation)
        fichier.Creer();
      else
        ASSERT_EQ(fichier.Ouvrir(), QString());
      TImportSalles i(base);
      i.Import->SetEnSimulation(fin == Fin::Simulation);
      auto lignes = tuples;
      if (fin == Fin::Exception) {
        essai::TSourceEssai sourceTexte(i.Journal, lignes, i.Options);
        // The failure comes on the last of the three tuples, so that the lines before it have
        // already been handled and there is something to take back.
        sourceTexte.TuplesEnEchec = {3};
        std::unique_ptr<TCorrespondanceImport> correspondance;
        sourceTexte.InitialiserCorrespondance(correspondance);
        for (qsizetype c = 0; c < chemins.size(); ++c)
          correspondance->Associer(QString::number(c + 1), i.Import->ChercherChampParPath(chemins[c]));
        // The exception passes through the engine to the caller, where a refused line would only
        // have been reported.
        EXPECT_THROW(i.Import->LancerImport(sourceTexte, *correspondance, {}), EConvertError);
      } else {
        // A simulated run counts its lines as a real one does; only the base file tells them
        // apart.
        EXPECT_EQ(i.Importer(chemins, lignes), 3);
      }
      // The file is saved after the simulated and the interrupted runs too. Anything they had left
      // in the base would then be written out and found on reopening.
      ASSERT_EQ(fichier.Enregistrer(), QString());
    }
    essai::TStandNetBaseKS relu;
    ASSERT_EQ(essai::TBaseFichierImportEssai::Relire(chemin, relu), QString());
    TXiRessource& ressources = *relu.Base->XiRessource();
    const TCardinalDynArray salles = ressources.IdentsParGenre(TypeGenreRessource::Salle);
    if (fin != Fin::Terminee) {
      EXPECT_TRUE(salles.empty());
      continue;
    }
    // A101, B12 and the group.
    ASSERT_EQ(salles.size(), 3u);
    TypeRessource cle{};
    cle.Genre = TypeGenreRessource::Salle;
    cle.Nom = QStringLiteral("A101");
    // Only the kind and the name are compared here. The room has the code "A1", which the key
    // leaves empty, so comparing three parts would miss it.
    const TCardinalDynArray trouvees = ressources.IndexGenreNomCode()->Numeros(cle, 2);
    ASSERT_EQ(trouvees.size(), 1u);
    const TypeRessource relue = ressources.Lire(trouvees.front());
    EXPECT_EQ(relue.Code, QStringLiteral("A1"));
    ASSERT_NE(relue.CoutHoraire, 0u);
    EXPECT_DOUBLE_EQ(relu.Base->XiCoutHoraire()->Lire(relue.CoutHoraire).Valeur, 20.0);
    // The target base started empty, so the import itself created this family from the text of the
    // "FAMILLES" column.
    EXPECT_EQ(relu.Base->XiFamille()->NombreArticles(), 1);
    cle.Nom = QStringLiteral("Bâtiment A");
    const TCardinalDynArray groupes = ressources.IndexGenreNomCode()->Numeros(cle, 2);
    ASSERT_EQ(groupes.size(), 1u);
    EXPECT_EQ(ressources.Lire(groupes.front()).NombreSalles, 3);
  }
}

}  // namespace salles_test
}  // namespace ks
