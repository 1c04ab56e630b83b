// The stored course cancellations and the resources they free: the bytes
// of each layout (written by hand from the field tables), the references
// and their rules, the older layouts (course, weightings, order numbers,
// weeks), the re-placing under a grid conversion, the components of
// cancelled groups in files below 11.0.5 (also through the product's
// reader), and the SQL declarations and values.
#include "model/stockage/NetTableKS_AnnulationCours.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "database/resultats/ResultatsNetBase.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace annulation_cours_stockee_test {

using essai::TStandStockage;

// Adds a row under a chosen Ident and returns the row's number in the table, which is what the
// in-memory references hold. Stored bytes name rows by Ident, so the two must not be mixed: a
// cancellation stored with course 8 is expected to read back with NumeroCours equal to the value
// returned here.
template <class X, class F>
uint32_t AjouterNACT(X* ATable, uint32_t AIdent, F AModifier) {
  return essai::AjouterBrutEssai(ATable, AIdent, AModifier);
}

// A base at a data version with, under these Idents: subject 3,
// weightings 4 (the default), 5 and 6, typology 7, course 8, user copy 9,
// resource 10 (a teacher), site 11, reason 12; a group 20 made of the
// classes 21 and 22.
struct TStandAnnulations : TStandStockage {
  // Row numbers, not Idents. Two stands may number their rows differently, so an expected value
  // has to come from the stand that did the reading.
  uint32_t Matiere, Ponderation, Ponderation5, Ponderation6, Typologie, Cours, Copie, Ressource, Site, Motif;
  uint32_t Groupe, Classe21, Classe22;

  // The four tables emptied first then hold just the rows added here, under the Idents that the
  // hand-written bytes name. The insertions follow the dependencies: the default weighting is set
  // once its row exists, and the group's links come after the group and both classes, whose
  // numbers they store.
  explicit TStandAnnulations(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    b.XiPonderation()->Vider();
    b.XiTypologieCours()->Vider();
    b.XiSite()->Vider();
    b.XiMatiere()->Vider();
    Matiere = AjouterNACT(b.XiMatiere(), 3, [](auto&) {});
    // The three weightings have different ratios, 60/60, 30/60 and 90/60, and separate rows, so a
    // test can tell which of them ended up in which field.
    Ponderation = AjouterNACT(b.XiPonderation(), 4, [](TypePonderation& r) { r.Numerateur = r.Denominateur = 60; });
    Ponderation5 = AjouterNACT(b.XiPonderation(), 5, [](TypePonderation& r) {
      r.Numerateur = 30;
      r.Denominateur = 60;
    });
    Ponderation6 = AjouterNACT(b.XiPonderation(), 6, [](TypePonderation& r) {
      r.Numerateur = 90;
      r.Denominateur = 60;
    });
    // The default is given by number. AnnulationsAnciennes counts on it: layouts that store no
    // third weighting must end up with this row.
    b.XiPonderation()->SetNumeroPonderationParDefaut(Ponderation);
    Typologie = AjouterNACT(b.XiTypologieCours(), 7, [](TypeTypologieCours& r) { r.Nom = QStringLiteral("TD"); });
    Cours = AjouterNACT(b.XiCours(), 8, [](auto&) {});
    Copie = AjouterNACT(b.XiCopieUtilisateur(), 9, [](auto&) {});
    const auto ressource = [&b](uint32_t AIdent, TypeGenreRessource AGenre, const char* ANom) {
      return AjouterNACT(b.XiRessource(), AIdent, [&](TypeRessource& r) {
        r.Genre = AGenre;
        r.Nom = r.Code = QString::fromLatin1(ANom);
      });
    };
    Ressource = ressource(10, TypeGenreRessource::Professeur, "P");
    Site = AjouterNACT(b.XiSite(), 11, [](auto&) {});
    Motif = AjouterNACT(b.XiMotifAnnulation(), 12, [](TypeMotifAnnulation& r) { r.Libelle = QStringLiteral("M"); });
    Groupe = ressource(20, TypeGenreRessource::Groupe, "G");
    Classe21 = ressource(21, TypeGenreRessource::Classe, "6A");
    Classe22 = ressource(22, TypeGenreRessource::Classe, "6B");
    // Links 30 and 31 put the group on side 1 and a class on side 2. ComposantesDesGroupes depends
    // on these two rows, since they are what makes 21 and 22 the components of group 20.
    for (const auto& [ident, classe] : {std::pair{30u, Classe21}, std::pair{31u, Classe22}})
      AjouterNACT(b.XiRelationRessources(), ident, [&, classe = classe](TypeRelationRessources& r) {
        r.GenreRessource1 = TypeGenreRessource::Groupe;
        r.NumeroRessource1 = Groupe;
        r.GenreRessource2 = TypeGenreRessource::Classe;
        r.NumeroRessource2 = classe;
      });
  }
  TXiAnnulationCours* Annulations() const { return Base->XiAnnulationCours(); }
  TXiRelationAnnulationCoursRessource* Relations() const { return Base->XiRelationAnnulationCoursRessource(); }
  // Looks the row up by Ident, number 0 meaning that there is none. ADD_FAILURE records the
  // failure without leaving the function, which has a value to return, so the caller goes on with
  // a default row and its own comparisons may fail as well.
  TypeAnnulationCours Annulation(uint32_t AIdent) const {
    const uint32_t n = Annulations()->NumeroDepuisIdent(AIdent);
    if (n == 0) ADD_FAILURE() << "no cancellation " << AIdent;
    return n ? Annulations()->Lire(n) : TypeAnnulationCours{};
  }
  // Same contract as Annulation: a missing row is a recorded failure and a default row, not an end
  // of the test.
  TypeRelationAnnulationCoursRessource Relation(uint32_t AIdent) const {
    const uint32_t n = Relations()->NumeroDepuisIdent(AIdent);
    if (n == 0) ADD_FAILURE() << "no relation " << AIdent;
    return n ? Relations()->Lire(n) : TypeRelationAnnulationCoursRessource{};
  }
};

QStringList LireBlocNACT(TStandStockage& AStand, const char* ANom, const QString& AHexa) {
  const QString messages = essai::LireBlocEssai(AStand, ANom, AHexa);
  // Splitting an empty text would give a list of one empty string, which differs from
  // QStringList(). The empty case is therefore handled apart, so that a reading without messages
  // compares equal to an empty list.
  return messages.isEmpty() ? QStringList() : messages.split(u'\n');
}

// The stored bytes of a week set (8 bytes, little-endian).
QString SemainesNACT(int32_t ADebut, int32_t AFin) {
  TypeDomaine d;
  d.AjouterIntervalle(ADebut, AFin);
  // The value is a bit mask where bit n stands for week n: weeks 1 to 4 give 2 + 4 + 8 + 16 = 30 =
  // 0x1E, hence 1E00000000000000. The bytes are taken straight from memory, so the text is right
  // on a little-endian host.
  const uint64_t v = d.Valeur();
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(&v), 8).toHex());
}

// What precedes a single row of Ident 7. The second number is the row count, and the marker
// 41725469 is repeated before each row, as the two-row blocks below show. The first number matches
// the highest Ident of the block in the examples here: 7 for this row, 9 for rows 8 and 9.
const QString cTeteNACT = QStringLiteral("07000000 01000000 41725469");

// Other tests derive their rows from this text with QString::replace, which silently changes
// nothing when the pattern is not found. The spacing inside the literals is thus part of the
// contract: "0A000000 02000000" or "01 0A000000" must stay written exactly so.
const QString cAnnulationNACT = QStringLiteral(
    "07000000 08000000"          // Ident 7, course 8
    "1E00000000000000"           // weeks 1 to 4
    "0A000000 02000000"          // Place 10, Duree 2
    "03000000 07000000 0B000000" // subject 3, typology 7, site 11
    "04000000 05000000 06000000" // weightings 4, 5, 6
    "0C000000"                   // reason 12
    "000000000000F03F"           // DateAnnulation 1.0
    "01 0A000000");              // cancelled by resource 10
// In order: Ident 7, cancellation 7, resource 10, order number 2, then the weeks. The mask 0x6 has
// bits 1 and 2 set, that is weeks 1 and 2.
const QString cRelationNACT = QStringLiteral("07000000 07000000 0A000000 02000000 0600000000000000");

// The in-memory counterpart of cAnnulationNACT. Its references are numbers taken from the stand
// received, so the row has to be built with the same stand it is added to. The Ident is not set
// here; AjouterNACT receives it separately.
TypeAnnulationCours AnnulationNACT(const TStandAnnulations& s) {
  TypeAnnulationCours r;
  r.NumeroCours = s.Cours;
  r.DomaineAnnulation = TypeDomaine::DepuisValeur(0x1E);
  r.Place = 10;
  r.Duree = 2;
  r.NumeroMatiere = s.Matiere;
  r.NumeroTypologie = s.Typologie;
  r.NumeroSite = s.Site;
  // The three weightings are deliberately distinct rows, Idents 4, 5 and 6 in stored order, so an
  // exchange of two fields would change the bytes.
  r.NumeroPonderationAvantApport = s.Ponderation;
  r.NumeroPonderationApresApport = s.Ponderation5;
  r.NumeroPonderationT2 = s.Ponderation6;
  r.NumeroMotifAnnulation = s.Motif;
  r.DateAnnulation = 1.0;
  r.Modifiant = {TypeGenreModifiant::dmRessource, s.Ressource};
  return r;
}

// Both current layouts write the bytes of their field tables; read into a
// fresh base they give the same rows and the same bytes again.
TEST(NetTableKS_AnnulationCours, EnregistrementsCourants) {
  TStandAnnulations s({12, 0, 1, 0});
  AjouterNACT(s.Annulations(), 7, [&s](TypeAnnulationCours& r) { r = AnnulationNACT(s); });
  AjouterNACT(s.Relations(), 7, [&s](TypeRelationAnnulationCoursRessource& r) {
    // The cancellation has to be added before this row, because the relation holds its number,
    // found here from Ident 7.
    r.NumeroAnnulationCours = s.Annulations()->NumeroDepuisIdent(7);
    r.NumeroRessource = s.Ressource;
    r.NumeroOrdre = 2;
    r.DomaineRelation = TypeDomaine::DepuisValeur(0x6);
  });
  // The second stand has the referenced rows but no cancellation or relation, so what it contains
  // after the loop comes from the bytes alone.
  TStandAnnulations relu({12, 0, 1, 0});
  // The order of the two tables matters when reading: the relation names cancellation 7, which
  // relu knows only once the first block has been read.
  for (const auto& [nom, ligne] : {std::pair{"ANNULATIONCOURS", cAnnulationNACT},
                                   std::pair{"RELATIONANNULATIONCOURSRESSOURCE", cRelationNACT}}) {
    SCOPED_TRACE(nom);
    const QString attendu = essai::HexaEssai(cTeteNACT + ligne);
    // Three checks per table: the row in memory gives the hand-written bytes, those bytes are read
    // without a message, and the row read gives them again. The last one would catch a field that
    // is lost on reading without any message.
    EXPECT_EQ(essai::EcrireBlocEssai(s, nom), attendu);
    EXPECT_EQ(LireBlocNACT(relu, nom, attendu), QStringList());
    EXPECT_EQ(essai::EcrireBlocEssai(relu, nom), attendu);
  }
  const TypeAnnulationCours a = relu.Annulation(7);
  // Compared with the numbers of relu, the stand that read the bytes, and not with those of s.
  EXPECT_EQ(a.NumeroCours, relu.Cours);
  EXPECT_EQ(a.NumeroPonderationT2, relu.Ponderation6);
  EXPECT_EQ(a.Modifiant.Genre, TypeGenreModifiant::dmRessource);
  EXPECT_EQ(a.Modifiant.Numero, relu.Ressource);
  EXPECT_EQ(relu.Relation(7).NumeroOrdre, 2);
}

// References: the subject and typology are required (0 or unknown: an
// error both ways); the course, site, weightings and reason optional (0:
// no error, unknown: an error); the author by its kind.
TEST(NetTableKS_AnnulationCours, References) {
  TStandAnnulations s({12, 0, 1, 0});
  QString ligne = cAnnulationNACT;
  // The subject and the site both become 0 while the typology keeps 7. One replacement thus covers
  // a required reference and an optional one.
  ligne.replace(QStringLiteral("03000000 07000000 0B000000"), QStringLiteral("00000000 07000000 00000000"));
  // 0x63 is 99, an Ident that no course of the stand has.
  ligne.replace(QStringLiteral("07000000 08000000"), QStringLiteral("07000000 63000000"));
  // With kind 00 the author is a user, so Ident 9 must be looked up among the user copies; with
  // kind 01 it would be looked up among the resources.
  ligne.replace(QStringLiteral("01 0A000000"), QStringLiteral("00 09000000"));
  const QString messages = LireBlocNACT(s, "ANNULATIONCOURS", cTeteNACT + ligne).join('\n');
  EXPECT_TRUE(messages.contains(QStringLiteral("IDENT = 0"))) << messages.toStdString();
  EXPECT_TRUE(messages.contains(QStringLiteral("IDENT = 99"))) << messages.toStdString();
  // Exactly two messages: subject 0 gives the first and course 99 the second. The count is what
  // proves that site 0 is accepted silently, since its message would also contain IDENT = 0.
  EXPECT_EQ(messages.count(QStringLiteral("IDENT =")), 2) << messages.toStdString();
  const TypeAnnulationCours a = s.Annulation(7);
  // An unknown reference is reported and read as 0, and the row itself is kept.
  EXPECT_EQ(a.NumeroCours, 0u);
  EXPECT_EQ(a.NumeroSite, 0u);
  EXPECT_EQ(a.Modifiant.Genre, TypeGenreModifiant::dmUtilisateur);
  EXPECT_EQ(a.Modifiant.Numero, s.Copie);
  // Writing without typology.
  TypeAnnulationCours r = AnnulationNACT(s);
  // The row is handed directly to the descriptor and never added to the table. A required
  // reference left at 0 must raise the error on this side too, with 0 as the stored Ident.
  r.NumeroTypologie = 0;
  TypeNetAnnulationCours e;
  Ptr<IResultat> erreur;
  s.Descripteur("ANNULATIONCOURS")->ConvertirEnEnregistrement(&r, &e, erreur, 0, false);
  EXPECT_TRUE(erreur);
  EXPECT_EQ(e.IdentTypologie, 0u);
}

// The older cancellation layouts: 10.0.0 has no course, its one weighting
// twice and the default third; 10.x the course; 11.x its second weighting
// as the third.
TEST(NetTableKS_AnnulationCours, AnnulationsAnciennes) {
  // The end shared by the three layouts: reason 12, date 1.0, author resource 10. The layouts
  // differ before it, in the course and in the number of weightings.
  const QString suite = QStringLiteral("0C000000 000000000000F03F 01 0A000000");
  // The part from the weeks to the site, without the Ident and the course in front, so that the
  // 10.0.0 row can leave the course out.
  const QString milieu = QStringLiteral("1E00000000000000 0A000000 02000000 03000000 07000000 0B000000");
  const struct {
    const char* Cas;
    TypeVersion Version;
    QString Ligne;
    bool AvecCours;
    bool T2Lu;
  } cas[] = {
      {"10.0.0", {10, 0, 0, 0}, "07000000" + milieu + "05000000" + suite, false, false},
      {"10.5", {10, 5, 0, 0}, "07000000 08000000" + milieu + "05000000" + suite, true, false},
      {"11.x", {11, 0, 0, 0}, "07000000 08000000" + milieu + "05000000 06000000" + suite, true, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    // A new stand for each case, because the version given to it selects the layout and because
    // the three rows share Ident 7.
    TStandAnnulations s(c.Version);
    EXPECT_EQ(LireBlocNACT(s, "ANNULATIONCOURS", cTeteNACT + c.Ligne), QStringList());
    const TypeAnnulationCours a = s.Annulation(7);
    EXPECT_EQ(a.NumeroCours, c.AvecCours ? s.Cours : 0u);
    EXPECT_EQ(a.NumeroPonderationAvantApport, s.Ponderation5);
    // The first stored weighting, 5, fills both the field before and the field after. In the 11.x
    // row the second one, 6, must go to the third field and not to this one.
    EXPECT_EQ(a.NumeroPonderationApresApport, s.Ponderation5);
    // 11.x stores the third weighting, here 6. The two older rows have nothing for it, so the
    // default weighting, Ident 4, is expected.
    EXPECT_EQ(a.NumeroPonderationT2, c.T2Lu ? s.Ponderation6 : s.Ponderation);
    EXPECT_EQ(a.NumeroMotifAnnulation, s.Motif);
    EXPECT_EQ(a.Modifiant.Numero, s.Ressource);
    EXPECT_EQ(a.DomaineAnnulation, TypeDomaine::DepuisValeur(0x1E));
  }
}

// Older relations: order numbers 1, 2 in stored order; below 10.0.1 the
// weeks cut to the cancellation's (1-10 under 5-20 gives 5-10).
TEST(NetTableKS_AnnulationCours, RelationsAnciennes) {
  // The same bytes are read under both versions, and the expected weeks alone differ. This
  // isolates the cutting rule from the numbering, which applies to both.
  for (const auto& [version, coupe] : {std::pair{TypeVersion{10, 0, 0, 0}, true}, std::pair{TypeVersion{11, 0, 0, 0}, false}}) {
    SCOPED_TRACE(coupe ? "10.0.0" : "11.0");
    TStandAnnulations s(version);
    AjouterNACT(s.Annulations(), 7, [&s](TypeAnnulationCours& r) {
      r = AnnulationNACT(s);
      // AjouterIntervalle adds to the weeks already there. Without this reset the weeks 1 to 4 of
      // AnnulationNACT would remain and the cut would give 1 to 10 instead of 5 to 10.
      r.DomaineAnnulation = {};
      r.DomaineAnnulation.AjouterIntervalle(5, 20);
    });
    // Two rows, 8 and 9, for the same cancellation and the same resource. They carry no order
    // number, so the reader has to make one up.
    const QString bloc = "09000000 02000000 41725469 08000000 07000000 0A000000" + SemainesNACT(1, 10) +
                         "41725469 09000000 07000000 0A000000" + SemainesNACT(1, 10);
    EXPECT_EQ(LireBlocNACT(s, "RELATIONANNULATIONCOURSRESSOURCE", bloc), QStringList());
    // The numbers come from the position within the cancellation: row 8 is stored first and gets
    // 1, row 9 gets 2.
    EXPECT_EQ(s.Relation(8).NumeroOrdre, 1);
    EXPECT_EQ(s.Relation(9).NumeroOrdre, 2);
    TypeDomaine attendu;
    attendu.AjouterIntervalle(coupe ? 5 : 1, 10);
    EXPECT_EQ(s.Relation(8).DomaineRelation, attendu);
  }
}

// A grid conversion that halves the places per hour (2 to 1, 4 hours a
// day, Monday to Saturday to Monday to Friday): duration 2 gives 1,
// duration 1 gives 0 (no lower bound); the place is the conversion's, or
// the new non-place when it has none (a Saturday place). The older
// layouts are not re-placed.
TEST(NetTableKS_AnnulationCours, ReplacementSousConversionDeGrille) {
  TStandAnnulations s({12, 0, 1, 0});
  auto* temps = s.Base.Temps();
  // The old grid has 2 x 4 = 8 places a day. The mask 126 is bits 1 to 6, Monday to Saturday, and
  // 62 further down is bits 1 to 5, Monday to Friday.
  temps->FPlacesParHeure = 2;
  temps->FHeuresParJour = 4;
  temps->FJoursOuvres.SetValeur(126);
  // The conversion is built and given its data while the base still describes the old grid. The
  // base is switched to the new one only afterwards, so these steps must keep their order.
  TGestionConversionGrilleHoraire conversion(&s.NetBase->Gestionnaire(), s.Base.Base.get(), 4, 4, 62);
  conversion.AffecterDonneesLues();
  conversion.AffecterDonneesChoisies();
  temps->FPlacesParHeure = 1;
  temps->FJoursOuvres.SetValeur(62);
  // The conversion is a local variable registered by address, which is why both bases have it
  // withdrawn at the end of the test, before it is destroyed.
  InscrireConversionGrille(s.Base.Base.get(), &conversion);
  const struct {
    int32_t Place, Duree, DureeLue;
  } cas[] = {{10, 2, 1}, {10, 1, 0}, {45, 2, 1}};
  // With 8 places a day, place 45 falls on the sixth day, Saturday, which the new grid does not
  // have; place 10 falls on the second day and can be kept. Duration 2 becomes 1, and 1 becomes 0
  // by whole division.
  for (const auto& c : cas) {
    // The trace packs both values into one number: 102, 101 and 452 for the three cases.
    SCOPED_TRACE(c.Place * 10 + c.Duree);
    // Each case reads a row of Ident 7 again, so the previous one is removed first.
    s.Annulations()->Vider();
    QString ligne = cAnnulationNACT;
    // Builds the two little-endian numbers as text: place 45 is 2d in hexadecimal, which with
    // duration 2 gives "2d000000 02000000". This form holds for a place below 256 and a duration
    // of one digit.
    ligne.replace(QStringLiteral("0A000000 02000000"), QString::number(c.Place, 16).rightJustified(2, u'0') +
                                                           QStringLiteral("000000 0") + QString::number(c.Duree) +
                                                           QStringLiteral("000000"));
    EXPECT_EQ(LireBlocNACT(s, "ANNULATIONCOURS", cTeteNACT + ligne), QStringList());
    int32_t place = 0;
    // The expected place is asked for with the converted duration, not the stored one: the
    // duration is reduced first, and the place is then sought for that shorter length.
    const bool tient = conversion.ConvertirPlace(c.Place, c.DureeLue, place);
    EXPECT_EQ(s.Annulation(7).Duree, c.DureeLue);
    // The non-place is asked of the base after its switch, so it is the one of the new grid.
    EXPECT_EQ(s.Annulation(7).Place, tient ? place : int32_t(s.Base->ParametresTemps()->GetNonPlace()));
    // Makes sure that the Saturday case really goes through the refusal. If the conversion
    // accepted place 45, the comparison above would still pass without testing the non-place.
    if (c.Place == 45) {
      EXPECT_FALSE(tient);
    }
  }
  // 11.x: read as stored.
  TStandAnnulations ancien({11, 0, 0, 0});
  // The same conversion is registered here, so the unchanged duration 2 and place 10 are due to
  // the layout and not to the absence of a conversion.
  InscrireConversionGrille(ancien.Base.Base.get(), &conversion);
  EXPECT_EQ(LireBlocNACT(ancien, "ANNULATIONCOURS",
                         cTeteNACT + "07000000 08000000 1E00000000000000 0A000000 02000000 03000000 07000000 0B000000"
                                     "05000000 06000000 0C000000 000000000000F03F 01 0A000000"),
            QStringList());
  EXPECT_EQ(ancien.Annulation(7).Duree, 2);
  EXPECT_EQ(ancien.Annulation(7).Place, 10);
  RetirerConversionGrille(ancien.Base.Base.get());
  RetirerConversionGrille(s.Base.Base.get());
}

// Files below 11.0.5: after the relations, each class of the cancelled
// group gets the group's weeks for that cancellation (widening a row it
// already has); 11.0.5 registers no converter.
TEST(NetTableKS_AnnulationCours, ComposantesDesGroupes) {
  TStandAnnulations s({12, 0, 1, 0});
  // The stand is made at 12.0.1 and then told that the file is of 11.0.4, just under the limit.
  // The second stand below does the same with 11.0.5, the first version without the converter.
  s.NetBase->SetVersions({11, 0, 4, 0}, true);
  // Asserted rather than expected, since the next line would otherwise follow a null pointer.
  ASSERT_NE(s.NetBase->Convertisseurs(), nullptr);
  ASSERT_TRUE(s.NetBase->Convertisseurs()->ContainsKey(QStringLiteral("AnnulationCoursSansComposantesDesGroupes")));
  AjouterNACT(s.Annulations(), 7, [&s](TypeAnnulationCours& r) { r = AnnulationNACT(s); });
  // The group over weeks 1-4; class 21 already there over week 10.
  const QString bloc = "09000000 02000000 41725469 08000000 07000000 14000000" + SemainesNACT(1, 4) +
                       "41725469 09000000 07000000 15000000" + SemainesNACT(10, 10);
  EXPECT_EQ(LireBlocNACT(s, "RELATIONANNULATIONCOURSRESSOURCE", bloc), QStringList());
  Ptr<IResultat> erreur;
  // The block helper reads one table, so the treatment that follows a table is called explicitly,
  // with the class of the relations. It must come after the block, because it starts from the
  // group's row.
  s.NetBase->Convertisseurs()->TraiterPostTable(&TXiRelationAnnulationCoursRessource::Class(), erreur);
  EXPECT_FALSE(erreur);
  // The two stored rows plus the one created for class 22. Class 21 keeps a single row, widened
  // from week 10 to weeks 1 to 4 and 10.
  EXPECT_EQ(s.Relations()->NombreArticles(), 3);
  const uint32_t annulation = s.Annulations()->NumeroDepuisIdent(7);
  TypeDomaine attendu21, attendu22;
  attendu21.AjouterIntervalle(1, 4);
  attendu21.AjouterSemaine(10);
  attendu22.AjouterIntervalle(1, 4);
  const TCardinalDynArray de21 = s.Relations()->IdentsParAnnulationEtRessource(annulation, s.Classe21);
  const TCardinalDynArray de22 = s.Relations()->IdentsParAnnulationEtRessource(annulation, s.Classe22);
  // A size of 1 shows that class 21 was widened and not doubled. It is an assertion because
  // element 0 is read just after; the values found are passed to Lire as row numbers, despite the
  // name of the method that returns them.
  ASSERT_EQ(de21.size(), 1u);
  ASSERT_EQ(de22.size(), 1u);
  EXPECT_EQ(s.Relations()->Lire(de21[0]).DomaineRelation, attendu21);
  EXPECT_EQ(s.Relations()->Lire(de22[0]).DomaineRelation, attendu22);

  TStandAnnulations recent({12, 0, 1, 0});
  recent.NetBase->SetVersions({11, 0, 5, 0}, true);
  // No converter set at all is as good a result as a set without this converter, hence the null
  // test before the lookup.
  EXPECT_FALSE(recent.NetBase->Convertisseurs() &&
               recent.NetBase->Convertisseurs()->ContainsKey(QStringLiteral("AnnulationCoursSansComposantesDesGroupes")));
}

// A whole file of 10.0.0 read by the product's reader: the cancellation
// without course, the relation's weeks (1 to 10) cut to the cancellation's
// (5 to 20). The rows they refer to are not in this file: each is kept
// with its reference errors.
TEST(NetTableKS_AnnulationCours, FichierAncienLuEntier) {
  TypeDomaine annulees;
  annulees.AjouterIntervalle(5, 20);
  const uint64_t valeur = annulees.Valeur();
  essai::TOctetsAncienFormatKS annulations;
  // Written as in the blocks above: 7, the row count 1, the marker, then the row beginning with
  // its Ident 7. The weeks follow at once, since this layout has no course.
  annulations.Entier(7).Entier(1).Entier(MarqueurArticleEcrit).Entier(7);
  annulations.o.append(reinterpret_cast<const char*>(&valeur), 8);
  annulations.o.append(QByteArray::fromHex("0A000000 02000000 03000000 07000000 0B000000 05000000 0C000000"
                                           "000000000000F03F 01 0A000000"));
  essai::TOctetsAncienFormatKS relations;
  // Relation 8 links cancellation 7 to resource 10. Its weeks come next, and no order number is
  // stored.
  relations.Entier(8).Entier(1).Entier(MarqueurArticleEcrit).Entier(8).Entier(7).Entier(10);
  relations.o.append(QByteArray::fromHex(SemainesNACT(1, 10).toLatin1()));
  essai::TOctetsAncienFormatKS f;
  f.Mot(3342).o.append(char(1)).append(char(3));
  f.Entier(4).Entier(4).Entier(10).Entier(0).Entier(0).Entier(0);
  f.Entier(4).Entier(0x10);
  const QByteArray identifiant("{5E2A4D33-8C6F-4A01-9E83-5F4C3D2B6A71}");
  // The identifier is written as a length byte, here 38, followed by its characters. A single byte
  // for the length is enough for a text of this size.
  f.o.append(char(identifiant.size())).append(identifiant).append(char(0));
  f.Texte("PARAM").Entier(0);
  f.Donnee("PARAMBASE", "TNetDonneeParametresBaseKS", {});
  // The second argument names the class of the older layout. The cancellations are placed before
  // the relations, whose weeks are cut to those of the cancellation they name.
  f.Donnee("ANNULATIONCOURS", "TNetAnnulationCoursAvant10_0_1", annulations.o);
  f.Donnee("RELATIONANNULATIONCOURSRESSOURCE", "TNetRelationAnnulationCoursRessourceAvant10_0_1", relations.o);
  f.Donnee("NOTIFICATIONS", "TNetDonneeNotification", {});
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("annulations.kal"));
  {
    // The inner block closes the file before it is read by its path; otherwise part of the bytes
    // could still be in the buffer of QFile.
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(f.o);
  }
  essai::TStandNetBaseKS stand(true, TypeVersion{12, 0, 0, 1});
  Ptr<IResultat> erreur;
  try {
    stand.NetBase->LireBaseDepuisFichiers(chemin, {}, erreur, nullptr, nullptr, nullptr);
  } catch (EResultat& e) {
    // Turns an exception of the reader into a test failure with its full message. Errors collected
    // in erreur are not checked, because the missing subject, typology and other rows are expected
    // to produce some.
    FAIL() << MessageResultatComplet(e.GetResultat().get(), true, QStringLiteral(" / ")).toStdString();
  }
  TXiAnnulationCours* table = stand.Base->XiAnnulationCours();
  ASSERT_EQ(table->NombreArticles(), 1);
  const TypeAnnulationCours a = table->Lire(table->NumeroDepuisIdent(7));
  // No course is stored in this layout, so the field stays at 0.
  EXPECT_EQ(a.NumeroCours, 0u);
  EXPECT_EQ(a.DomaineAnnulation, annulees);
  EXPECT_EQ(a.Place, 10);
  TXiRelationAnnulationCoursRessource* relationsLues = stand.Base->XiRelationAnnulationCoursRessource();
  ASSERT_EQ(relationsLues->NombreArticles(), 1);
  const TypeRelationAnnulationCoursRessource r = relationsLues->Lire(relationsLues->NumeroDepuisIdent(8));
  TypeDomaine attendu;
  // Weeks 1 to 10 and 5 to 20 have 5 to 10 in common.
  attendu.AjouterIntervalle(5, 10);
  EXPECT_EQ(r.DomaineRelation, attendu);
  EXPECT_EQ(r.NumeroOrdre, 1);
  // The link is compared as a row number: the stored Ident 7 was resolved to the cancellation read
  // earlier from the same file.
  EXPECT_EQ(r.NumeroAnnulationCours, table->NumeroDepuisIdent(7));
}

// --- SQL -------------------------------------------------------------------------------------

TEST(NetTableKS_AnnulationCours, SQL) {
  TStandAnnulations s({12, 0, 1, 0});
  // One list of referenced tables serves both declarations: the cancellation's foreign keys use
  // the first six, the relation's the last two.
  const auto declaration = [](TNetXi* ADescripteur) {
    return essai::DeclarationTableSQLEssai(ADescripteur, {"TXiCours", "TXiMatiere", "TXiTypologieCours", "TXiSite",
                                                          "TXiPonderation", "TXiMotifAnnulation",
                                                          "TXiAnnulationCours", "TXiRessource"});
  };
  // The author takes two columns, kind and Ident, without a foreign key, because the Ident points
  // to a different table depending on the kind. The subject is NOT NULL, while the typology column
  // accepts null although both are required in the stored record.
  EXPECT_EQ(declaration(s.Descripteur("ANNULATIONCOURS")),
            "TABLE KAL_ANNULCOURSRESS\nIDENT INTEGER NOT NULL\nIDENTCOURS INTEGER\nDOMAINEANNULATION VARCHAR (160)\n"
            "PLACE INTEGER\nDUREE INTEGER\nIDENTMATIERE INTEGER NOT NULL\nIDENTTYPOLOGIE INTEGER\nIDENTSITE INTEGER\n"
            "IDENTPONDERATIONAVANTAPPORT INTEGER\nIDENTPONDERATIONAPRESAPPORT INTEGER\nIDENTPONDERATIONT2 INTEGER\n"
            "IDENTMOTIF INTEGER\nDATEANNULATION DATETIME\nGENREMODIFIANT VARCHAR (50)\nIDENTMODIFIANT INTEGER\n"
            "PK PK_KAL_ANNULCOURSRESS (IDENT)\n"
            "FK FK_ANNULATIONCOURS (IDENTCOURS) T_Cours\n"
            "FK FK_ANNULATIONMATIERE (IDENTMATIERE) T_Matiere\n"
            "FK FK_ANNULATIONTYPOLOGIE (IDENTTYPOLOGIE) T_TypologieCours\n"
            "FK FK_ANNULATIONSITE (IDENTSITE) T_Site\n"
            "FK FK_ANNULPONDERATIONAVANTAPPORT (IDENTPONDERATIONAVANTAPPORT) T_Ponderation\n"
            "FK FK_ANNULPONDERATIONAPRESAPPORT (IDENTPONDERATIONAPRESAPPORT) T_Ponderation\n"
            "FK FK_ANNULATIONPONDERATIONT2 (IDENTPONDERATIONT2) T_Ponderation\n"
            "FK FK_ANNULATIONMOTIF (IDENTMOTIF) T_MotifAnnulation");
  // The SQL columns do not follow the stored bytes: the order number comes last here, but before
  // the weeks in cRelationNACT.
  EXPECT_EQ(declaration(s.Descripteur("RELATIONANNULATIONCOURSRESSOURCE")),
            "TABLE KAL_REL_ANNULCOURSRESS\nIDENT INTEGER NOT NULL\nIDENTANNULATIONCOURS INTEGER NOT NULL\n"
            "IDENTRESSOURCE INTEGER NOT NULL\nDOMAINERELATION VARCHAR (160)\nNUMEROORDRE INTEGER\n"
            "PK PK_KAL_REL_ANNULCOURSRESS (IDENT)\n"
            "FK FK_REL_ANCOURSRESANNULATION (IDENTANNULATIONCOURS) T_AnnulationCours\n"
            "FK FK_REL_ANNCOURSRESRESSOURCES (IDENTRESSOURCE) T_Ressource");
  AjouterNACT(s.Annulations(), 7, [&s](TypeAnnulationCours& r) { r = AnnulationNACT(s); });
  // The expected text of the weeks and of the date is obtained from the SQL field classes
  // themselves. The comparison below therefore checks that these values land in the right columns,
  // not how they are formatted.
  TStructureChampDomaine semaines(QStringLiteral("S"));
  semaines.SetValeur(TypeDomaine::DepuisValeur(0x1E));
  TStructureChampDate date(QStringLiteral("D"));
  date.SetValeur(1.0);
  // The values are Idents, in the order of the declared columns, and the author's kind is written
  // by its name.
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("ANNULATIONCOURS")),
            QStringList{QStringLiteral("7, 8, %1, 10, 2, 3, 7, 11, 4, 5, 6, 12, %2, 'dmRessource', 10")
                            .arg(semaines.GetValeur(), date.GetValeur())});
}

}  // namespace annulation_cours_stockee_test
}  // namespace ks
