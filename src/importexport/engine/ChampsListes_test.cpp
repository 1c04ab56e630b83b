/*
 * Checks the list-type import and export fields with GoogleTest: cutting text into items,
 * correcting or refusing bad items, and writing lists out in several layouts. Import tests go
 * through LireListe, which resets a field, feeds it text and turns a status exception into a
 * TStatutListe to compare. Export tests go through Ecritures, which reads one field repeatedly so
 * that the advance of its current index shows. Two small subclasses override the family hooks, one
 * recording the values attached, the other supplying fixed ones. Two longer tests run families
 * through a text source and a text target, where sub-fields must exist before records flow.
 */
#include "importexport/engine/ChampsListes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/system/Stream.h"
#include "core/testing/Affichage.h"
#include "core/text/Chaines.h"
#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/CiblesExportTxt.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/engine/FluxTexteImportExport.h"
#include "importexport/engine/SourceImportTxt.h"
#include "importexport/testing/ChampsEssai.h"
#include "importexport/testing/ImportExportEssai.h"
#include "importexport/testing/ReglagesChampsEssai.h"

namespace ks {
namespace champs_listes_test {

using enum TypeSolutionErreurImportation;
using essai::TReglagesChampsEssai;

// Returns the options by value. A temporary is enough for a single SetFrom or GetAs call, but
// TCibleExportTxt keeps the address of its options, so a test that builds a target has to hold
// them in a named local that outlives it.
TOptionsFormatImportExport OptionsListe(QChar ASeparateur = u';',
                                        TypeFormatExportListe ADisposition = TypeFormatExportListe::tfelValeurUnique) {
  TOptionsFormatImportExport options;
  options.SetSeparateurListe(ASeparateur);
  options.SetOptionListe(ADisposition);
  return options;
}

// The status a list raised reading ATexte; empty message when none.
struct TStatutListe {
  // Holds the complaints of all faulty items, joined by line breaks, so one reading can give
  // several lines.
  QString Message;
  // The whole text that was read, not just the item at fault: "abcd;ef;ghijk" comes back entire
  // although "ef" is valid.
  QString Valeur;
  // Stays at SEI_OK when the reading raised nothing.
  TypeSolutionErreurImportation Solution = SEI_OK;
};

// The reset before the reading lets one field serve several readings in a row. Items are cut at
// ";", the default of OptionsListe. Only a status exception becomes a result; another exception
// type leaves the helper and fails the test.
TStatutListe LireListe(TChampImportListe& AChamp, const QString& ATexte, bool AAutoCorrection) {
  AChamp.InitialiserValeur();
  try {
    AChamp.SetFrom(ATexte, OptionsListe(), AAutoCorrection);
  } catch (const EExceptionImportStatut& e) {
    // A catch by reference also accepts derived classes, so the class name is compared to pin the
    // exact type.
    EXPECT_EQ(e.ClassName(), "EExceptionImportStatut");
    return {e.Message(), e.Valeur(), e.Solution()};
  }
  // All members take their defaults: no message, no value, SEI_OK.
  return {};
}

TEST(ChampsListes, ListeDeTextes) {
  TChampImportListe liste(QStringLiteral("L"), false);
  // A null text is not an error, and it leaves the field unfilled.
  EXPECT_FALSE(LireListe(liste, QString(), false).Message.size());
  EXPECT_FALSE(liste.ValeurEstRenseignee());
  // An empty item between two separators is kept by default, so "a;;b" gives three items.
  LireListe(liste, QStringLiteral("a;;b"), false);
  EXPECT_EQ(liste.Val(), (QStringList{"a", "", "b"}));
  EXPECT_TRUE(liste.ValeurEstRenseignee());
  // With blanks refused, the empty item in the middle and the one after the last separator both
  // go: "a;;b;" leaves two items.
  liste.SetAvecBlancAutorise(false);
  LireListe(liste, QStringLiteral("a;;b;"), false);
  EXPECT_EQ(liste.Val(), (QStringList{"a", "b"}));

  // Only the separator cuts; quotes group and go; items stay as they are.
  LireListe(liste, QStringLiteral("x;\"y;z\"; w "), false);
  EXPECT_EQ(liste.Val(), (QStringList{"x", "y;z", " w "}));
  EXPECT_EQ(liste.NbValeurs(), 3);
  // GetValeur trims what Val() keeps: the stored item is " w ", the value read is "w". An index
  // outside 0 to 2 gives an empty text instead of failing.
  EXPECT_EQ(liste.GetValeur(2), "w");
  EXPECT_EQ(liste.GetValeur(3), "");
  EXPECT_EQ(liste.GetValeur(-1), "");
  // StrValeur joins with commas whatever separator was read. The item with outer spaces gets
  // quotes, while "y;z" needs none because ";" does not cut here.
  EXPECT_EQ(liste.StrValeur(), "x,y;z,\" w \"");

  // The third argument is the maximum length of one item, not of the whole text.
  TChampImportListe courte(QStringLiteral("L"), false, 3);
  // With correction on, a long item is cut without any status: "abcd" becomes "abc", and "ef" fits
  // already.
  EXPECT_EQ(LireListe(courte, QStringLiteral("abcd;ef"), true).Message, "");
  EXPECT_EQ(courte.Val(), (QStringList{"abc", "ef"}));
  // Without correction the reading goes on past the first faulty item, so "abcd" and "ghijk" are
  // both reported, in list order.
  const TStatutListe statut = LireListe(courte, QStringLiteral("abcd;ef;ghijk"), false);
  EXPECT_EQ(statut.Message,
            "La valeur \"abcd\" est trop longue (3 caractères maximum)\r\n"
            "La valeur \"ghijk\" est trop longue (3 caractères maximum)");
  EXPECT_EQ(statut.Valeur, "abcd;ef;ghijk");
  EXPECT_EQ(statut.Solution, SEI_Modification);
}

TEST(ChampsListes, ListesDeDatesDeSallesEtDeCouleurs) {
  const TReglagesChampsEssai reglages;
  TChampImportListeDate dates(QStringLiteral("D"), false);
  EXPECT_EQ(LireListe(dates, QStringLiteral("01/02/2015;x"), true).Message, "");
  // The unreadable "x" becomes an empty item instead of being dropped, so the dates after it would
  // keep their index.
  EXPECT_EQ(dates.Val(), (QStringList{"01/02/2015", ""}));
  // The text is read day first: "01/02/2015" is 1 February.
  EXPECT_EQ(dates.GetValeur(0), EncodeDate(2015, 2, 1));
  EXPECT_EQ(dates.GetValeur(1), TDateTime(0));
  EXPECT_EQ(LireListe(dates, QStringLiteral("01/02/2015;x"), false).Message, "Le format de date \"x\" est incorrect");

  dates.SetValMin(EncodeDate(2015, 1, 1));
  dates.SetValMax(EncodeDate(2015, 12, 31));
  // Correction moves a date to the nearer bound: 010114 is 1 January 2014 and becomes 01/01/2015,
  // 010116 is 1 January 2016 and becomes 31/12/2015. An item that needs no correction keeps its
  // text as typed, "01062015" without slashes, and so does the blank one.
  LireListe(dates, QStringLiteral("010114;01062015;010116; "), true);
  EXPECT_EQ(dates.Val(), (QStringList{"01/01/2015", "01062015", "31/12/2015", " "}));
  // The date is worked out from the item's text, so the form without slashes still reads as 1 June
  // 2015.
  EXPECT_EQ(dates.GetValeur(1), EncodeDate(2015, 6, 1));
  const QString horsBornes = QStringLiteral(
      "La valeur est hors bornes.\r\nElle doit être supérieure ou égale à 01/01/2015 et inférieure ou égale à "
      "31/12/2015.");
  // One message per faulty item, in item order: below the minimum, unreadable, above the maximum.
  // The two bound messages are identical and both are kept.
  const TStatutListe statut = LireListe(dates, QStringLiteral("010114;x;010116"), false);
  EXPECT_EQ(statut.Message, horsBornes + "\r\nLe format de date \"x\" est incorrect\r\n" + horsBornes);
  EXPECT_EQ(statut.Solution, SEI_Modification);

  TChampImportSalles salles(QStringLiteral("S"), false);
  // A group stands between angle brackets before its room, and the space that follows it is not
  // part of the room name.
  LireListe(salles, QStringLiteral("<Bât A> 101;102;<Bât B>"), false);
  EXPECT_EQ(salles.GetSalle(0), "101");
  EXPECT_EQ(salles.GetGroupe(0), "Bât A");
  EXPECT_EQ(salles.GetSalle(1), "102");
  EXPECT_EQ(salles.GetGroupe(1), "");
  // When an item has only a group, GetSalle returns the group's name, so a caller has to ask
  // EstGroupeDeSalle to tell it from a room.
  EXPECT_EQ(salles.GetSalle(2), "Bât B");  // a room group alone
  EXPECT_TRUE(salles.EstGroupeDeSalle(2));
  EXPECT_FALSE(salles.EstGroupeDeSalle(0));
  // Index 3 is one past the last item; it answers with an empty name and false.
  EXPECT_EQ(salles.GetSalle(3), "");
  EXPECT_FALSE(salles.EstGroupeDeSalle(3));
  // The reset must also clear the rooms already split out, or index 0 would still answer "101".
  salles.InitialiserValeur();
  EXPECT_EQ(salles.GetSalle(0), "");

  // The last argument, 255, is the colour that replaces an item that cannot be read.
  TChampImportCouleurs couleurs(QStringLiteral("C"), false, 255);
  EXPECT_EQ(LireListe(couleurs, QStringLiteral("$FF0000;12;rouge;"), true).Message, "");
  EXPECT_EQ(couleurs.Val(), (QStringList{"$FF0000", "12", "255", ""}));
  // "$" marks a hexadecimal value: FF0000 is 255 * 65536 = 16711680.
  EXPECT_EQ(couleurs.GetValeur(0), 16711680);
  EXPECT_EQ(couleurs.GetValeur(2), 255);
  // An empty item is not an unreadable one: it stays empty and reads as 0, not as the replacement
  // 255.
  EXPECT_EQ(couleurs.GetValeur(3), 0);
  const TStatutListe statutCouleur = LireListe(couleurs, QStringLiteral("rouge;12"), false);
  EXPECT_EQ(statutCouleur.Message,
            "La valeur rouge ne correspond pas à une couleur.\r\n"
            "Doit être un entier ou une valeur héxadécimale de la forme \"$FFFFFF\"");
  // A bad colour suggests the default value as its solution, where a long text or a bad date
  // suggests a modification.
  EXPECT_EQ(statutCouleur.Solution, SEI_ValeurDefaut);
}

// A family field that writes down the values it is asked to attach.
class TChampImportFamilleEssai : public TChampImportFamille {
  KS_CLASSE(TChampImportFamilleEssai, TChampImportFamille)
 public:
  using TChampImportFamille::TChampImportFamille;
  // Records name, value and resource as one text, such as "FAMILLE:Danse:7". The name part shows
  // which field delivered the value: the family itself when it is simple, or the sub-field of a
  // column when it is composite.
  void AssocierValeurFamille(const QString& AValeur, uint32_t ARessource) override {
    Associations.append(QStringLiteral("%1:%2:%3").arg(NomSousChamp(), AValeur).arg(ARessource));
  }
  QStringList Associations;
};

TEST(ChampsListes, ValeursDeFamilles) {
  // The last two arguments are the maximum lengths of the family name and of the name inside it.
  TChampImportFamilleEssai famille(QStringLiteral("FAMILLE"), false, 10, 20);
  // 10 + 20, plus two characters for the angle brackets.
  EXPECT_EQ(famille.TailleMax(), 32);
  // With no maximum on either part the total is 0, not 2: the brackets alone do not make a limit.
  EXPECT_EQ(TChampImportFamilleEssai(QStringLiteral("F"), false, 0, 0).TailleMax(), 0);
  QString nomFamille;
  QString sousFamille;
  SeparerFamille(QStringLiteral(" <Sports> Tennis "), nomFamille, sousFamille);
  EXPECT_EQ(nomFamille, "Sports");
  EXPECT_EQ(sousFamille, "Tennis");
  // Both outputs are overwritten at each call: nomFamille held "Sports" from the call before and
  // must come back empty when the text has no brackets.
  SeparerFamille(QStringLiteral("Tennis"), nomFamille, sousFamille);
  EXPECT_EQ(nomFamille, "");
  EXPECT_EQ(sousFamille, "Tennis");

  TChampImportFamilleEssai courte(QStringLiteral("FAMILLE"), false, 3, 4);
  // Each part is cut to its own maximum and the brackets survive: "Sports" to 3 gives "Spo",
  // "Tennis" to 4 gives "Tenn", while "Art" already fits.
  LireListe(courte, QStringLiteral("<Sports>Tennis;<Art>Danse"), true);
  EXPECT_EQ(courte.Val(), (QStringList{"<Spo>Tenn", "<Art>Dans"}));
  // A single item can raise two messages, one for each part, each quoting only the part that is
  // too long.
  const TStatutListe statut = LireListe(courte, QStringLiteral("<Sports>Tennis"), false);
  EXPECT_EQ(statut.Message,
            "La valeur \"Sports\" est trop longue (3 caractères maximum)\r\n"
            "La valeur \"Tennis\" est trop longue (4 caractères maximum)");
  EXPECT_EQ(statut.Valeur, "<Sports>Tennis");
  // Without both maxima, the item maximum (their sum + 2) applies.
  TChampImportFamilleEssai sansFamille(QStringLiteral("FAMILLE"), false, 0, 5);
  // The maximum is 0 + 5 + 2 = 7, applied to the item as a whole, so the cut falls just before the
  // closing bracket.
  LireListe(sansFamille, QStringLiteral("<Sports>Tennis"), true);
  EXPECT_EQ(sansFamille.Val(), QStringList{"<Sports"});  // 7 characters

  LireListe(famille, QStringLiteral("<Sports>Tennis;Danse"), false);
  // Attaches each item read, in list order, to the number passed in.
  famille.CreerEtAssocierFamilles(7);
  EXPECT_EQ(famille.Associations, (QStringList{"FAMILLE:<Sports>Tennis:7", "FAMILLE:Danse:7"}));
}

TEST(ChampsListes, FamilleSurPlusieursColonnes) {
  // A text file with a name and three family columns (items separated by
  // ","), imported twice by the same table over the same mapping: the second
  // run makes its lists again, the mapping following.
  TMemoryStream flux;
  {
    // The writer is confined to this block and flushed, so the stream holds all the text before
    // the source reads it.
    TStreamWriter ecrivain(flux, TEncodage::UTF8());
    for (const char* ligne : {"Nom;Loisirs;Sports;Langues", "Zoé;Piano;;<LV1>Anglais,<LV2>Italien",
                              "Noé;;<Collectif>Rugby;Allemand"})
      ecrivain.WriteLine(QString::fromUtf8(ligne));
    ecrivain.Flush();
  }
  QStringList journal;
  // A plain pointer to a field owned by the import object. It is set while that object is being
  // built and is valid only as long as the import lives.
  TChampImportFamilleEssai* famille = nullptr;
  auto import = CreerImportExport<essai::TImportEssai>(nullptr, journal, [&](essai::TImportEssai& AImport) {
    AImport.Declarer(std::make_unique<TChampImportString>(QStringLiteral("NOM"), true));
    famille = AImport.Declarer(std::make_unique<TChampImportFamilleEssai>(QStringLiteral("FAMILLE"), false, 30, 30));
  });
  import->SurValiderTuple = [&](int32_t ANumero) { famille->CreerEtAssocierFamilles(uint32_t(ANumero)); };
  // Two separators are at work: ";" cuts the columns of a line, "," cuts the items inside a
  // column.
  const TOptionsFormatImportExport options = OptionsListe(u',');
  TSourceImportTxt source(flux, u';', 0, options, nullptr);
  std::unique_ptr<TCorrespondanceImport> correspondance;
  // The source creates the mapping itself; its columns are keyed by their number, counted from 1.
  source.InitialiserCorrespondance(correspondance);
  ASSERT_TRUE(correspondance);
  correspondance->Associer(QStringLiteral("1"), import->GetChamp(0));
  // The columns are mapped out of order on purpose: 3, 2, 4 here, yet the sub-fields come out as
  // 2, 3, 4.
  for (const char* colonne : {"3", "2", "4"}) correspondance->Associer(QString::fromUtf8(colonne), famille);
  for (int passe = 0; passe < 2; ++passe) {
    SCOPED_TRACE(passe);
    famille->Associations.clear();
    // Makes one sub-field per mapped column and points the mapping at them. On the second pass the
    // mapping starts from the first pass's sub-fields, so each entry has to move to the new ones.
    famille->InitialiserImport(*correspondance);
    ASSERT_EQ(famille->NbSousChamps(), 3);
    for (int32_t i = 0; i < 3; ++i) {
      const auto* liste = dynamic_cast<TChampImportListe*>(famille->SousChamp(i));
      // Stops the test here, since the lines below use the pointer.
      ASSERT_NE(liste, nullptr);
      EXPECT_EQ(liste->Nom(), QString::number(i + 2));  // the mapping's order
      EXPECT_FALSE(liste->EstObligatoire());
      EXPECT_EQ(liste->TailleMax(), famille->TailleMax());
      EXPECT_EQ(correspondance->GetAssocie(liste->Nom()), liste);
    }
    // A field of the table mapped elsewhere stays out of it.
    EXPECT_EQ(correspondance->GetAssocie(QStringLiteral("1")), import->GetChamp(0));
    essai::TJournalHandlerEssai handler;
    // The title line counts as a record too, hence three records from one title line and two data
    // lines.
    EXPECT_EQ(import->LancerImport(source, *correspondance, handler.Handler()), 3);
    EXPECT_TRUE(handler.Appels.empty());
    // The number at the end of each entry is the record. Record 1 is the title line. Record 2 has
    // nothing in column 3, so it goes from column 2 to the two items of column 4; record 3 has
    // nothing in column 2.
    EXPECT_EQ(famille->Associations,
              (QStringList{"2:Loisirs:1", "3:Sports:1", "4:Langues:1", "2:Piano:2", "4:<LV1>Anglais:2",
                           "4:<LV2>Italien:2", "3:<Collectif>Rugby:3", "4:Allemand:3"}));
  }

  // Mapped to one column, the field stays simple and takes its values itself.
  TCorrespondanceImport uneColonne(true);
  // The entry points at a sub-field left from the last pass. The call below must put the family
  // itself in its place, because one column needs no sub-fields.
  uneColonne.Associer(QStringLiteral("Sports"), famille->SousChamp(1));
  famille->InitialiserImport(uneColonne);
  EXPECT_FALSE(famille->EstComposite());
  EXPECT_EQ(uneColonne.GetAssocie(QStringLiteral("Sports")), famille);
  famille->Associations.clear();
  // Delivers a column's text by its key, as a source would, without reading a file. The entries
  // then carry the name FAMILLE, no longer that of a column.
  uneColonne.NotifierDonneeImport(QStringLiteral("Sports"), options, QStringLiteral("Rugby,Judo"));
  famille->CreerEtAssocierFamilles(9);
  EXPECT_EQ(famille->Associations, (QStringList{"FAMILLE:Rugby:9", "FAMILLE:Judo:9"}));
  // With no column mapped at all, the field stays simple and adds no entry to the mapping.
  TCorrespondanceImport aucune(true);
  famille->InitialiserImport(aucune);
  EXPECT_FALSE(famille->EstComposite());
  EXPECT_EQ(aucune.NbEntrees(), 0);
}

// Reads the field ANombre times without touching its index, so successive reads show whether the
// field advances. The variant is new at each turn, so a field that sets nothing shows as an empty
// text, not as the previous value.
QStringList Ecritures(TChampExport& AChamp, const TOptionsFormatImportExport& AOptions, int ANombre) {
  QStringList textes;
  for (int i = 0; i < ANombre; ++i) {
    QVariant valeur;
    AChamp.GetAs(valeur, AOptions);
    textes.append(valeur.toString());
  }
  return textes;
}

TEST(ChampsListes, DispositionsDesListesExportees) {
  using enum TypeFormatExportListe;
  TChampExportListe liste("L", "Liste", false);
  liste.Val().Append({"a", "b", "c"});
  EXPECT_EQ(liste.NombreDeValeurs(), 3);
  // The list layout puts a space after the separator, so "," joins as ", ".
  EXPECT_EQ(Ecritures(liste, OptionsListe(u',', tfelEnListe), 1), QStringList{"a, b, c"});
  // A plain list has no columns to spread over, so it falls back to the joined text.
  EXPECT_EQ(Ecritures(liste, OptionsListe(u',', tfelUneParColonne), 1), QStringList{"a, b, c"});
  // A null separator leaves only the space between items.
  EXPECT_EQ(Ecritures(liste, OptionsListe(QChar(), tfelEnListe), 1), QStringList{"a b c"});
  EXPECT_EQ(Ecritures(liste, OptionsListe(u',', tfelUneParLigne), 1), QStringList{""});  // index -1 at creation
  for (const TypeFormatExportListe disposition : {tfelUneParLigne, tfelValeurUnique}) {
    // Needed at each turn: the reads of the previous layout left the index past the last item.
    liste.SetCurrentIndex(0);
    // Four reads of three items: each read advances the index, and the one past the end gives an
    // empty text.
    EXPECT_EQ(Ecritures(liste, OptionsListe(u',', disposition), 4), (QStringList{"a", "b", "c", ""}));
  }
  liste.InitialiserValeur();
  EXPECT_EQ(Ecritures(liste, OptionsListe(u',', tfelEnListe), 1), QStringList{""});

  TChampExportListeSimple simple("L", "Liste", false);
  simple.Val().Append({"a", "b"});
  // This field joins its items even in the one-per-line layout, where TChampExportListe would give
  // them one at a time.
  EXPECT_EQ(Ecritures(simple, OptionsListe(u';', tfelUneParLigne), 1), QStringList{"a; b"});

  TChampExportListeComplexe complexe("L", "Liste", false);
  complexe.Val().Append({"a", "b"});
  complexe.SetCurrentIndex(0);
  // Until told otherwise this field also joins its items, and that read leaves the index at 0: the
  // reads below still begin with "a".
  EXPECT_EQ(Ecritures(complexe, OptionsListe(u',', tfelUneParLigne), 1), QStringList{"a, b"});
  // From here the field gives one item per read even though the options ask for the joined layout.
  complexe.SetAvecUneValeurParLigne(true);
  const TOptionsFormatImportExport enListe = OptionsListe(u',', tfelEnListe);
  EXPECT_EQ(Ecritures(complexe, enListe, 3), (QStringList{"a", "b", ""}));
  // The options passed in must come back unchanged, whatever layout the field applied for itself.
  EXPECT_EQ(enListe.OptionListe(), tfelEnListe);
}

// A family export over three families: ranks 1 and 3 have values, rank 2
// none, for every resource but 0.
class TChampExportFamilleEssai : public TChampExportFamille {
  KS_CLASSE(TChampExportFamilleEssai, TChampExportFamille)
 public:
  using TChampExportFamille::TChampExportFamille;
  // Column titles in rank order; their number must agree with the 3 of InitialiserNombreFamille.
  QStringList InitialiserSousChamps(const TOptionsFormatImportExport&) override {
    return {"Sport", "Musique", "Langue"};
  }
  int32_t InitialiserNombreFamille() override { return 3; }
  // Ranks count from 1, and at() throws for one outside 1 to 3. The resource is ignored here, so
  // the empty result for resource 0 comes from the base class.
  QStringList GetValeurParRang(uint32_t, int32_t ARang) override {
    static const std::map<int32_t, QStringList> valeurs = {{1, {"a", "b"}}, {2, {}}, {3, {"c", "d", "e"}}};
    return valeurs.at(ARang);
  }
};

TEST(ChampsListes, FamillesExportees) {
  using enum TypeFormatExportListe;
  TChampExportFamilleEssai famille("FAM", "Familles", true);
  // True was passed as the last argument, yet the field does not report itself as mandatory.
  EXPECT_FALSE(famille.EstObligatoire());
  EXPECT_TRUE(famille.EstCompositeRemplacable());

  const TOptionsFormatImportExport parLigne = OptionsListe(u',', tfelUneParLigne);
  famille.Initialiser(parLigne);
  EXPECT_EQ(famille.NombreFamilles(), 3);
  EXPECT_FALSE(famille.EstComposite());
  // The last argument is a rank: 0 takes all the families, while a rank such as 3 further down
  // takes that one alone.
  famille.SetValeur(parLigne, 5, 0);
  EXPECT_EQ(famille.NbValeursParFamille(), (std::vector<uint32_t>{2, 3}));  // an empty family adds no count
  // One line per family that has values, so two lines for three families.
  EXPECT_EQ(famille.GetNombreLignes(), 2);
  // In this layout each read gives a whole family joined, not a single item.
  EXPECT_EQ(Ecritures(famille, parLigne, 3), (QStringList{"a, b", "c, d, e", ""}));
  // Positions count from 0 and skip empty families, so 1 is the family of rank 3. Its first item
  // comes after the two of the first family, at index 2.
  famille.SetCurrentFamille(1);
  EXPECT_EQ(famille.CurrentIndex(), 2);  // the third item
  EXPECT_EQ(Ecritures(famille, parLigne, 1), QStringList{"c, d, e"});
  // A position out of range falls back to the first family.
  famille.SetCurrentFamille(5);
  EXPECT_EQ(famille.CurrentFamille(), 0);
  EXPECT_EQ(Ecritures(famille, parLigne, 1), QStringList{"a, b"});
  famille.SetValeur(parLigne, 0, 0);
  EXPECT_EQ(famille.GetNombreLignes(), 0);
  EXPECT_EQ(Ecritures(famille, parLigne, 1), QStringList{""});

  const TOptionsFormatImportExport enListe = OptionsListe(u';', tfelEnListe);
  famille.SetValeur(enListe, 5, 0);
  // The list layout runs the families together: 2 + 0 + 3 items in one text.
  EXPECT_EQ(Ecritures(famille, enListe, 1), QStringList{"a; b; c; d; e"});
  const TOptionsFormatImportExport unique = OptionsListe(u',', tfelValeurUnique);
  famille.SetValeur(unique, 5, 3);
  EXPECT_EQ(Ecritures(famille, unique, 1), QStringList{"c, d, e"});
}

TEST(ChampsListes, FamillesUneParColonneDansUnFichier) {
  using enum TypeFormatExportListe;
  QStringList journal;
  auto export_ = CreerImportExport<essai::TExportEssai>(
      journal, 2,
      [](essai::TExportEssai& AExport) {
        AExport.AjouterChamp(std::make_unique<TChampExportString>("NOM", "Nom", false));
        AExport.AjouterChamp(std::make_unique<TChampExportFamilleEssai>("FAM", "Familles", false));
        AExport.AjouterChamp(std::make_unique<TChampExportInteger>("NUM", "Numéro", false));
      },
      essai::TExportEssai::TValeurs());
  TOptionsFormatImportExport options = OptionsListe(u',', tfelUneParColonne);
  // The table sets each record's values (its own ProchainTupleExport).
  auto* nom = static_cast<TChampExportString*>(export_->GetChamp(0));
  auto* famille = static_cast<TChampExportFamilleEssai*>(export_->GetChamp(1));
  auto* numero = static_cast<TChampExportInteger*>(export_->GetChamp(2));
  export_->SetNombreTuple(-1);
  TMemoryStream flux;
  // The target keeps the address of the options, so they must outlive it.
  TCibleExportTxt cible(flux, TEncodage::UTF8(), u';', options);
  cible.SetAvecEntete(true);
  TCorrespondanceExport correspondance(QStringLiteral("Élèves"));
  for (int32_t i = 0; i < 3; ++i)
    correspondance.AjouterChampAExporter(static_cast<TChampExport*>(export_->GetChamp(i)));
  // The family's columns are made when the target starts; the values of the
  // records are set once they exist.
  cible.InitialiserCible(correspondance);
  ASSERT_EQ(famille->NbSousChamps(), 3);
  // A sub-field is named after its family with a rank from 1, so index 2 is "FAM#3".
  EXPECT_EQ(famille->SousChamp(2)->Nom(), "FAM#3");
  // One name, three family columns and one number.
  EXPECT_EQ(correspondance.NbChampsExport(), 5);
  const std::pair<const char*, uint32_t> enregistrements[] = {{"Zoé", 5}, {"Noé", 0}};
  for (const auto& [texte, ressource] : enregistrements) {
    nom->SetVal(QString::fromUtf8(texte));
    numero->SetVal(int32_t(ressource));
    // Takes the same options as the target, since the layout decides how values are shared among
    // the sub-fields.
    famille->SetValeur(options, ressource, 0);
    cible.ExporterTuple(correspondance);
  }
  // Flushes the writer; the bytes must not be read from the stream before this.
  cible.FinaliserCible();
  const QByteArray octets(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Contenu().size()));
  // The byte order mark comes first. An empty family still takes its column, so the number stays
  // under its title, and a record without values keeps all five columns. Items are joined with ",
  // " and need no quotes, since the columns are cut at ";".
  EXPECT_EQ(octets, QByteArray("\xEF\xBB\xBF") + QStringLiteral("Nom;Sport;Musique;Langue;Numéro\r\n"
                                                                  "Zoé;a, b;;c, d, e;5\r\n"
                                                                  "Noé;;;;0\r\n")
                                                        .toUtf8());
}

}  // namespace champs_listes_test
}  // namespace ks
