/*
 * Checks how the reference lists are stored: hand-written hexadecimal blocks are read through the
 * descriptor that a stand registers for a given data version, and the tests then look at the
 * in-memory tables, the error messages and the calls recorded by fake services. TStandListes
 * supplies the base, the descriptors and those fakes, while LireBlocListe and EcrireBlocListe
 * carry one table's block in and out as text. Current layouts are tested in both directions, older
 * ones by reading only. Blocks of empty tables and of older files also show which initial rows or
 * conversions are asked of the services. The last test compares the SQL declarations as plain
 * text. A stand keeps its state between reads, so rows that references point to must be added
 * before the block is read.
 */
#include "model/stockage/NetTableKS_ListesReference.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/stockage/NetTableKS_TablesAnciennes.h"
#include "model/tables/TableCP_LettreType.h"
#include "model/tables/TableCP_SMSType.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/ConversionGrilleEssai.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace listesreference_test {

using essai::TStandStockage;

// Walks the result tree depth first, a parent before its children, with two spaces of indent per
// level. The last message is therefore the end of the last branch, which is why a test can take
// last().trimmed() as the most precise cause. A null result adds nothing.
void MessagesListes(IResultat* AResultat, QStringList& AMessages, int ANiveau = 0) {
  if (!AResultat) return;
  AMessages << QString(ANiveau * 2, ' ') + AResultat->GetMessage();
  for (const Ptr<IResultat>& e : AResultat->GetResultats()) MessagesListes(e.get(), AMessages, ANiveau + 1);
}

// Reads the named table's block from AHexa; the messages of the read's errors.
QStringList LireBlocListe(TStandStockage& AStand, const char* ANom, const QString& AHexa) {
  // The stream is local, so each call reads its block from the first byte and leaves nothing for
  // the next call.
  test::Banc<TBinaryFormatter> flux;
  flux.ChargerHexa(AHexa.toLatin1().constData());
  QStringList messages;
  TNetXi* descripteur = AStand.Descripteur(ANom);
  // A table without a descriptor gives a message rather than a crash, so a test that expects an
  // empty list fails with a readable text.
  if (!descripteur) return {QStringLiteral("pas de descripteur")};
  try {
    // Row errors arrive as one exception that carries the whole result tree. The tests rely on the
    // rows already being in the table when it is thrown, since they look at the table after a read
    // with errors.
    descripteur->Deserialiser(flux.formateur, TFSTout::Class());
  } catch (EExceptionDeserializationNetDonnee& e) {
    // This exception type alone becomes messages; another one leaves the function and fails the
    // calling test.
    MessagesListes(e.GetResultat().get(), messages);
  }
  return messages;
}

// Writes the table as it stands in memory and gives the bytes as spaced hexadecimal, the same form
// as the blocks in the tests, so the two compare as strings. ANom must be registered for the
// stand's version, because the descriptor is used directly.
QString EcrireBlocListe(TStandStockage& AStand, const char* ANom) {
  test::Banc<TBinaryFormatter> flux;
  AStand.Descripteur(ANom)->Serialiser(flux.formateur, TFSTout::Class());
  return flux.Hexa();
}

// N zero bytes, as hexadecimal.
QString ZerosListe(int N) {
  // The join puts spaces between the bytes but none at either end, so callers supply the separator
  // themselves: 2 gives "00 00", and 0 gives an empty string.
  QStringList z;
  for (int i = 0; i < N; ++i) z << QStringLiteral("00");
  return z.join(' ');
}

template <class I, class S>
void AjouterServiceListe(TStandStockage& AStand, S* AService) {
  Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(I::IID);
  proxy->SetImplementation(static_cast<I*>(AService));
  AStand.Proxies.AjouterProxy(proxy.get());
}

// The stand with the fakes of the lists' services.
struct TStandListes : TStandStockage {
  // The base class is constructed before these members, so Base already exists when the fakes take
  // their tables from it. Moving Base into this struct below them would break that.
  Ptr<essai::TServiceGenreEtablissementEssai> Genres =
      Nouveau<essai::TServiceGenreEtablissementEssai>(Base->XiGenreEtablissement());
  Ptr<essai::TServiceMotifAbsenceEssai> MotifsAbsence = Nouveau<essai::TServiceMotifAbsenceEssai>(Base->XiMotifAbsence());
  Ptr<essai::TServiceMotifAnnulationEssai> MotifsAnnulation =
      Nouveau<essai::TServiceMotifAnnulationEssai>(Base->XiMotifAnnulation());
  // Classes and rooms share one fake class. The word given here starts each recorded call, as in
  // "classe 21:6A1" for a row number of 21, and so tells the two apart.
  Ptr<essai::TServiceRessourceConversionEssai> Classes = Nouveau<essai::TServiceRessourceConversionEssai>("classe");
  Ptr<essai::TServiceRessourceConversionEssai> Salles = Nouveau<essai::TServiceRessourceConversionEssai>("salle");
  Ptr<essai::TServiceEleveConversionEssai> Eleves = Nouveau<essai::TServiceEleveConversionEssai>();

  // All the fakes are registered before a test can read a block, because reading may already call
  // them for initial rows or converted labels.
  explicit TStandListes(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    AjouterServiceListe<IServiceGenreEtablissement>(*this, Genres.get());
    AjouterServiceListe<IServiceMotifAbsence>(*this, MotifsAbsence.get());
    AjouterServiceListe<IServiceMotifAnnulation>(*this, MotifsAnnulation.get());
    AjouterServiceListe<IServiceClasse>(*this, Classes.get());
    AjouterServiceListe<IServiceSalle>(*this, Salles.get());
    AjouterServiceListe<IServiceEleve>(*this, Eleves.get());
  }
};

// A row of ident AIdent added as it is (no reference checked).
template <class X>
uint32_t AjouterBrutListe(X* ATable, uint32_t AIdent) {
  // Lire(0) sits inside decltype and is never run, so an empty table is fine. Only its return type
  // is used, stripped of const and reference to get a record that can be filled.
  std::remove_cvref_t<decltype(ATable->Lire(0))> r;
  ATable->InitialiserNouvelArticle(r);
  r.Ident = AIdent;
  // The last ident only ever rises: adding 41 after 51 leaves it at 51, so a row created later
  // does not take an ident already in use.
  if (AIdent > ATable->DernierIdent()) ATable->SetDernierIdent(AIdent);
  // The result is the row number, not the ident. Tests compare it with reference fields, which
  // hold row numbers once a block has been read.
  return ATable->Ajouter(r);
}

// The head of a block of one row of ident 7, its marker, then the row.
const QString cUneLigne7 = QStringLiteral("07 00 00 00 01 00 00 00 41 72 54 69 ");

// Each current layout, written by hand from its field table: a row made in
// the in-memory table is written to these bytes, and the bytes read back
// into a fresh base give the same row, with no error and no service call.
TEST(ListesReference, EnregistrementsCourantsEcritsEtRelus) {
  using Remplir = std::function<void(TBaseXiKS&)>;
  // Builds the filling step for lists whose row is an ident and one text. AXi is a pointer to the
  // base's accessor and AChamp a pointer to the text member, so one lambda serves twelve tables
  // with different record types.
  auto texte = [](auto AXi, auto AChamp) -> Remplir {
    return [AXi, AChamp](TBaseXiKS& b) {
      auto* table = (b.*AXi)();
      // With the last ident at 6 the new row receives 7, the ident that both the block head and
      // the expected row bytes contain.
      table->SetDernierIdent(6);
      test::TBaseKSTest::CreerDepuisDefauts(table, [&](auto& r) { r.*AChamp = QStringLiteral("Abc"); });
    };
  };
  // Ident 7, then the length 3, both as four bytes with the low byte first, then the three letters
  // of "Abc".
  const QString abc = QStringLiteral("07 00 00 00 03 00 00 00 41 62 63");
  // Octets holds only the row's own bytes. The head with the last ident, the row count and the
  // marker comes from cUneLigne7 and is put in front in the loop.
  const struct {
    const char* Nom;
    Remplir Remplir_;
    QString Octets;
  } cas[] = {
      {"ACTIVITEENTREPRISE", texte(&TBaseXiKS::XiActiviteEntreprise, &TypeActiviteEntreprise::Nom), abc},
      {"ASSURANCE", texte(&TBaseXiKS::XiAssurance, &TypeAssurance::Nom), abc},
      {"FONCTIONDANSENTREPRISE", texte(&TBaseXiKS::XiFonctionDansEntreprise, &TypeFonctionDansEntreprise::Nom), abc},
      {"GENREETABLISSEMENT", texte(&TBaseXiKS::XiGenreEtablissement, &TypeGenreEtablissement::Libelle), abc},
      {"LPA", texte(&TBaseXiKS::XiLienParente, &TypeLienParente::Libelle), abc},
      {"MODALITEADMISSION", texte(&TBaseXiKS::XiModaliteAdmission, &TypeModaliteAdmission::Libelle), abc},
      {"MOTIFCOTISATION", texte(&TBaseXiKS::XiMotifCotisation, &TypeMotifCotisation::Nom), abc},
      {"MUTUELLE", texte(&TBaseXiKS::XiMutuelle, &TypeMutuelle::Nom), abc},
      {"PON", texte(&TBaseXiKS::XiProfession, &TypeProfession::Libelle), abc},
      {"PROVINCE", texte(&TBaseXiKS::XiProvince, &TypeProvince::Nom), abc},
      {"SIT", texte(&TBaseXiKS::XiSituation, &TypeSituation::Libelle), abc},
      {"URL", texte(&TBaseXiKS::XiURL, &TypeURL::Nom), abc},
      {"PAYS",
       [](TBaseXiKS& b) {
         b.XiPays()->SetDernierIdent(6);
         // Three texts of different lengths, 2, 6 and 2 bytes, so a length read from the wrong
         // place would shift everything after it.
         test::TBaseKSTest::CreerDepuisDefauts(b.XiPays(), [](TypePays& r) {
           r.Code = QStringLiteral("FR");
           r.Nom = QStringLiteral("France");
           r.Nationalite = QStringLiteral("Fr");
         });
       },
       // Ident, Code, Nom, Nationalite
       QStringLiteral("07 00 00 00 02 00 00 00 46 52 06 00 00 00 46 72 61 6E 63 65 02 00 00 00 46 72")},
      {"MODIFICATIONTRADUCTION",
       [](TBaseXiKS& b) {
         b.XiModificationTraduction()->SetDernierIdent(6);
         test::TBaseKSTest::CreerDepuisDefauts(b.XiModificationTraduction(), [](TypeModificationTraduction& r) {
           // One character but two bytes in UTF-8, hence the length 2 in the expected bytes:
           // lengths count bytes, not characters.
           r.ValeurDefaut = QStringLiteral("é");
           r.ValeurModifiee = QStringLiteral("X");
         });
       },
       // Ident, ValeurDefaut ("é" in UTF-8), ValeurModifiee
       QStringLiteral("07 00 00 00 02 00 00 00 C3 A9 01 00 00 00 58")},
      {"MOTIFABSENCE",
       [](TBaseXiKS& b) {
         // The test base starts with absence reasons of its own. They have to go, or the block
         // would hold more than the one row expected.
         b.XiMotifAbsence()->Vider();
         b.XiMotifAbsence()->SetDernierIdent(6);
         test::TBaseKSTest::CreerDepuisDefauts(b.XiMotifAbsence(), [](TypeMotifAbsence& r) {
           // The colour takes four bytes, low byte first, so 0x0000FF is written FF 00 00 00.
           r.Couleur = 0x0000FF;
           r.Libelle = QStringLiteral("Abs");
           // The two flags differ on purpose in the bytes, 01 then 00, so swapping the columns
           // would show. The four absent templates follow as four zero references of four bytes
           // each, 16 bytes in all.
           r.EstParDefaut = true;
           r.EstJustifie = false;
         });
       },
       // Ident, Couleur, Libelle, EstParDefaut, EstJustifie, four templates (none)
       QStringLiteral("07 00 00 00 FF 00 00 00 03 00 00 00 41 62 73 01 00 ") + ZerosListe(16)},
      {"MOTIFANNULATION",
       [](TBaseXiKS& b) {
         b.XiMotifAnnulation()->SetDernierIdent(6);
         test::TBaseKSTest::CreerDepuisDefauts(b.XiMotifAnnulation(), [](TypeMotifAnnulation& r) {
           // Five characters and six bytes, since "è" takes two in UTF-8; the stored length is
           // therefore 06.
           r.Libelle = QStringLiteral("Grève");
           r.EstDefaut = true;
           // Each label and code has its own letter, from P, Q, R to p, q, r, so two exchanged
           // columns cannot give the same bytes.
           r.LibelleProf = QStringLiteral("P");
           r.LibellePublic = QStringLiteral("Q");
           r.LibelleSalle = QStringLiteral("R");
           r.CodeProf = QStringLiteral("p");
           r.CodePublic = QStringLiteral("q");
           r.CodeSalle = QStringLiteral("r");
         });
       },
       // Ident, Libelle, EstDefaut, three labels, three codes
       QStringLiteral("07 00 00 00 06 00 00 00 47 72 C3 A8 76 65 01 "
                      "01 00 00 00 50 01 00 00 00 51 01 00 00 00 52 "
                      "01 00 00 00 70 01 00 00 00 71 01 00 00 00 72")},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A new stand for each case keeps rows and recorded calls of one list out of the next.
    TStandListes stand({12, 0, 1, 0});
    c.Remplir_(*stand.Base.Base);
    const QString attendu = cUneLigne7 + c.Octets;
    // The written bytes are checked before they are read back, so a failure here points to writing
    // alone; the assertion then ends the whole test, later cases included.
    ASSERT_EQ(EcrireBlocListe(stand, c.Nom), attendu);
    // Reading goes into a second stand, so the row found afterwards can only come from the bytes.
    TStandListes relue({12, 0, 1, 0});
    relue.Base->XiMotifAbsence()->Vider();  // the test base's own reasons
    EXPECT_TRUE(LireBlocListe(relue, c.Nom, attendu).isEmpty());
    // Writing the reread table again compares every stored field at once, without a field-by-field
    // check for each list.
    EXPECT_EQ(EcrireBlocListe(relue, c.Nom), attendu);
    // A block that holds a row must not trigger initial rows. The cancellation reason in its case
    // is marked as default, so no default has to be created either.
    EXPECT_TRUE(relue.Genres->Appels.isEmpty());
    EXPECT_TRUE(relue.MotifsAbsence->Appels.isEmpty());
    EXPECT_TRUE(relue.MotifsAnnulation->Appels.isEmpty());
  }
}

// The descriptor class by data version: older layouts below their thresholds;
// the tables of older files only below 11.0.0; the lists absent from files
// older than their first version.
TEST(ListesReference, DescripteurSelonLaVersion) {
  // Thresholds are tested from both sides where a layout changes: 10.9.9 still gets the older
  // class and 11.0.0 the current one, so an off-by-one comparison of versions would be seen.
  const struct {
    TypeVersion Version;
    const char* Nom;
    const char* Classe;  // nullptr: not registered
  } cas[] = {
      {{10, 9, 9}, "GENREETABLISSEMENT", "TNetGenreEtablissementAvant11_0_0"},
      {{11, 0, 0}, "GENREETABLISSEMENT", "TNetGenreEtablissement"},
      {{10, 9, 9}, "MODALITEADMISSION", "TNetModaliteAdmissionAvant11_0_0"},
      {{11, 0, 0}, "MODALITEADMISSION", "TNetModaliteAdmission"},
      {{11, 9, 9}, "MOTIFANNULATION", "TNetMotifAnnulationAvant12_0_0"},
      {{12, 0, 0}, "MOTIFANNULATION", "TNetMotifAnnulation"},
      {{10, 0, 0, 0}, "MOTIFABSENCE", "TNetMotifAbsenceAvant10_0_1"},
      {{10, 0, 1}, "MOTIFABSENCE", "TNetMotifAbsence"},
      {{10, 5, 0}, "LIBELLECLASSE", "TNetLibelleClasse"},
      {{10, 5, 0}, "LIBELLESALLE", "TNetLibelleSalle"},
      {{10, 5, 0}, "PHO", "TNetPhoto"},
      {{11, 0, 0}, "LIBELLECLASSE", nullptr},
      {{11, 0, 0}, "PHO", nullptr},
      {{12, 0, 1, 0}, "PAYS", "TNetPays"},
      {{12, 0, 1, 0}, "FIM", "TNetFormatImpression"},
      {{12, 0, 1, 0}, "URL", "TNetURL"},
  };
  for (const auto& c : cas) {
    // Adds the table name and the version to a failure's message, since one table appears under
    // several versions.
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.Nom, c.Version.EnChaine(".", 0)).toStdString());
    TStandListes stand(c.Version);
    TNetXi* d = stand.Descripteur(c.Nom);
    // A null class name means the version must not know the table at all. The loop moves on, as
    // there is no descriptor to ask for its class.
    if (!c.Classe) {
      EXPECT_FALSE(d);
      continue;
    }
    // Asserted rather than expected, because the next line uses the pointer.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ClassName(), c.Classe);
  }
}

// Older layouts, read through the descriptor the version picks: the short
// strings of the kinds of establishment (52 bytes) and admission modes
// (122 bytes), a length above the capacity being that row's error.
TEST(ListesReference, ChainesCourtesDesAnciennesDispositions) {
  {
    // 10.5.0 lies below the 11.0.0 threshold, so the descriptor picked is the one with fixed-size
    // strings.
    TStandListes stand({10, 5, 0});
    // A short string is a two-byte length followed by 25 two-byte characters, 52 bytes in all. The
    // first row has length 3, six bytes of "Lyc" and 44 zeros. The second has the length 1A, which
    // is 26 and one above the capacity, then the full 50 bytes, so the row keeps its size although
    // its length is wrong.
    const QStringList erreurs = LireBlocListe(
        stand, "GENREETABLISSEMENT",
        QStringLiteral("09 00 00 00 02 00 00 00 "
                       "41 72 54 69 07 00 00 00 03 00 4C 00 79 00 63 00 ") + ZerosListe(44) +
            QStringLiteral(" 41 72 54 69 09 00 00 00 1A 00 ") + ZerosListe(50));
    QStringList libelles;
    for (uint32_t n : stand.Base->XiGenreEtablissement()->Numeros())
      libelles << QStringLiteral("%1:%2").arg(stand.Base->XiGenreEtablissement()->Lire(n).Ident).arg(
          stand.Base->XiGenreEtablissement()->Lire(n).Libelle);
    // The faulty row stays in the table with an empty label; only its text is lost.
    EXPECT_EQ(libelles, (QStringList{"7:Lyc", "9:"}));
    // last() needs at least one message, hence the assertion first.
    ASSERT_FALSE(erreurs.isEmpty());
    // The text is compared without its indent, which depends on how deep the message sits in the
    // tree.
    EXPECT_EQ(erreurs.last().trimmed(),
              "Une chaîne courte de taille 26 ne peut être traitée en tant que TypeChaineCourte25");
    // The rows were read: no initial row is added.
    EXPECT_TRUE(stand.Genres->Appels.isEmpty());
  }
  {
    TStandListes stand({10, 5, 0});
    // The same form with a larger capacity: 2 bytes of length, 4 for "AB" and 116 zeros make the
    // 122 bytes, which is room for 60 characters.
    const QStringList erreurs =
        LireBlocListe(stand, "MODALITEADMISSION",
                      QStringLiteral("07 00 00 00 01 00 00 00 41 72 54 69 07 00 00 00 02 00 41 00 42 00 ") +
                          ZerosListe(116));
    EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join('\n').toStdString();
    // The count is asserted first because the next line dereferences the first row number.
    ASSERT_EQ(stand.Base->XiModaliteAdmission()->NombreArticles(), 1);
    EXPECT_EQ(stand.Base->XiModaliteAdmission()->Lire(*stand.Base->XiModaliteAdmission()->Numeros().begin()).Libelle,
              "AB");
  }
}

// An absence reason of a 10.0.0 file keeps its student's templates and has
// none for the guardian; an unknown template is 0 and a conversion error.
TEST(ListesReference, MotifAbsenceAvant10_0_1) {
  TStandListes stand({10, 0, 0, 0});
  TBaseXiKS& b = *stand.Base.Base;
  // Without this the base's own reasons would be counted with the two rows of the block.
  b.XiMotifAbsence()->Vider();
  // The templates must exist before the read, since stored idents are looked up at that moment.
  // The block names them as 29 and 33 in hexadecimal, that is 41 and 51.
  const uint32_t lettre = AjouterBrutListe(b.XiLettreType(), 41);
  const uint32_t sms = AjouterBrutListe(b.XiSMSType(), 51);
  // The older row ends after one letter and one SMS template. The second row asks for SMS template
  // 63 in hexadecimal, 99, which no table holds.
  const QStringList erreurs = LireBlocListe(
      stand, "MOTIFABSENCE",
      QStringLiteral("08 00 00 00 02 00 00 00 "
                     // 7: Couleur, "Abs", default, justified, letter 41, SMS 51
                     "41 72 54 69 07 00 00 00 00 FF 00 00 03 00 00 00 41 62 73 01 01 29 00 00 00 33 00 00 00 "
                     // 8: an SMS template that does not exist
                     "41 72 54 69 08 00 00 00 00 00 00 00 01 00 00 00 42 00 00 00 00 00 00 63 00 00 00"));
  TXiMotifAbsence* table = b.XiMotifAbsence();
  // Both rows are kept: an unknown template costs the reference, not the reason.
  ASSERT_EQ(table->NombreArticles(), 2);
  const TypeMotifAbsence m = table->Lire(*table->Numeros().begin());
  EXPECT_EQ(m.Ident, 7u);
  EXPECT_EQ(m.Couleur, 0x00FF00);
  EXPECT_EQ(m.Libelle, "Abs");
  EXPECT_TRUE(bool(m.EstParDefaut));
  EXPECT_TRUE(bool(m.EstJustifie));
  // The fields hold the row numbers returned by AjouterBrutListe, not the stored idents 41 and 51.
  EXPECT_EQ(m.LettreTypeEleve, lettre);
  EXPECT_EQ(m.SMSTypeEleve, sms);
  // This layout has no guardian templates, so the fields must be 0 and not copies of the
  // student's.
  EXPECT_EQ(m.LettreTypeResponsable, 0u);
  EXPECT_EQ(m.SMSTypeResponsable, 0u);
  // The message names the stored ident 99, which can no longer be found in the row itself.
  EXPECT_TRUE(erreurs.join('\n').contains("IDENT = 99")) << erreurs.join('\n').toStdString();
  // Rows were read: no initial reason.
  EXPECT_TRUE(stand.MotifsAbsence->Appels.isEmpty());
}

// A cancellation reason of an 11.x file reads with the labels "ANNULÉ" and the codes "ANN.".
TEST(ListesReference, MotifAnnulationAvant12_0_0) {
  TStandListes stand({11, 5, 0});
  // The row stops after the default flag: ident 7, length 5, "Greve", then 01. Labels and codes
  // therefore have to be supplied by the conversion.
  EXPECT_TRUE(LireBlocListe(stand, "MOTIFANNULATION", cUneLigne7 + "07 00 00 00 05 00 00 00 47 72 65 76 65 01").isEmpty());
  TXiMotifAnnulation* table = stand.Base->XiMotifAnnulation();
  ASSERT_EQ(table->NombreArticles(), 1);
  const TypeMotifAnnulation m = table->Lire(*table->Numeros().begin());
  EXPECT_EQ(m.Libelle, "Greve");
  EXPECT_TRUE(bool(m.EstDefaut));
  for (const QString& l : {m.LibelleProf, m.LibellePublic, m.LibelleSalle}) EXPECT_EQ(l, "ANNULÉ");
  for (const QString& c : {m.CodeProf, m.CodePublic, m.CodeSalle}) EXPECT_EQ(c, "ANN.");
  // The row read is already the default one, so nothing is asked of the service.
  EXPECT_TRUE(stand.MotifsAnnulation->Appels.isEmpty());
}

// The print formats: the low byte of the stored kind; the external file
// required (unknown: 0 and the error, the row kept).
TEST(ListesReference, FormatImpressionLu) {
  TStandListes stand({12, 0, 1, 0});
  // The row is ident 7, the name "F1", the kind, the external file 5 and an eight-byte
  // floating-point date whose value is 1.0.
  const QStringList erreurs =
      LireBlocListe(stand, "FIM",
                    cUneLigne7 + "07 00 00 00 02 00 00 00 46 31 01 01 00 00 05 00 00 00 00 00 00 00 00 00 F0 3F");
  TXiFormatImpression* table = stand.Base->XiFormatImpression();
  ASSERT_EQ(table->NombreArticles(), 1);
  const TypeFormatImpression f = table->Lire(*table->Numeros().begin());
  EXPECT_EQ(f.NomDuFormat, "F1");
  // The stored kind is 01 01 00 00, or 257 as a whole number. Only the low byte, 1, counts, and it
  // gives the custom format.
  EXPECT_EQ(f.GenreFormat, TypeGenreFormatImpression::GFI_FormatPerso);
  EXPECT_EQ(f.NumeroFichierExterne, 0u);
  EXPECT_EQ(double(f.DateModification), 1.0);
  // No external file was added to the base, so ident 5 cannot be resolved. The error is reported
  // while the row count above stays at 1.
  EXPECT_TRUE(erreurs.join('\n').contains("Article inexistant TXiFichierExterne - IDENT = 5")) << erreurs.join('\n').toStdString();
}

// Puts each reason on one line in row order, so a single comparison covers label, colour and
// flags. The colour is padded to six hexadecimal digits, and a dash stands for a flag that is off,
// as in "Sans excuses 8080ff --".
QStringList LibellesMotifsAbsence(TXiMotifAbsence* ATable) {
  QStringList l;
  for (uint32_t n : ATable->Numeros()) {
    const TypeMotifAbsence& m = ATable->Lire(n);
    l << QStringLiteral("%1 %2 %3%4").arg(m.Libelle).arg(m.Couleur, 6, 16, QLatin1Char('0')).arg(bool(m.EstJustifie) ? "J" : "-").arg(bool(m.EstParDefaut) ? "D" : "-");
  }
  return l;
}

// Gives ident and label in row order, with a star after the default reason: "4:Annulation*".
// Comparing the whole list also shows that no other row is marked.
QStringList MotifsAnnulationLus(TXiMotifAnnulation* ATable) {
  QStringList l;
  for (uint32_t n : ATable->Numeros())
    l << QStringLiteral("%1:%2%3").arg(ATable->Lire(n).Ident).arg(ATable->Lire(n).Libelle).arg(bool(ATable->Lire(n).EstDefaut) ? "*" : "");
  return l;
}

// A new base (empty tables) receives the kinds of establishment, the eleven
// absence reasons and the default cancellation reason; a refusal leaves the next.
TEST(ListesReference, ArticlesInitiauxDUneBaseNeuve) {
  TStandListes stand({12, 0, 1, 0});
  // Set before the read, because the initial rows are requested while the block is being read.
  stand.Genres->Refuses = {QStringLiteral("Université")};
  // A last ident of 0 and a row count of 0, four bytes each: the block of an empty table.
  const QString vide = QStringLiteral("00 00 00 00 00 00 00 00");
  stand.Base->XiMotifAbsence()->Vider();
  EXPECT_TRUE(LireBlocListe(stand, "GENREETABLISSEMENT", vide).isEmpty());
  EXPECT_TRUE(LireBlocListe(stand, "MOTIFABSENCE", vide).isEmpty());
  EXPECT_TRUE(LireBlocListe(stand, "MOTIFANNULATION", vide).isEmpty());
  // The refused kind is still in the list of calls, and "Lycée" after it proves that the refusal
  // did not stop the sequence. Three requests less one refusal leave the two rows checked next.
  EXPECT_EQ(stand.Genres->Appels, (QStringList{"Centre de formation", "Université", "Lycée"}));
  EXPECT_EQ(stand.Base->XiGenreEtablissement()->NombreArticles(), 2);
  // Order matters here as well as content: exactly one reason, the first, carries the default
  // flag.
  EXPECT_EQ(LibellesMotifsAbsence(stand.Base->XiMotifAbsence()),
            (QStringList{"Motif non encore connu c0c0c0 -D", "Exclusion temporaire 0000ff J-",
                         "Maladie avec certificat 00ff00 J-", "Maladie sans certificat 008000 J-",
                         "Problème de transport ff0000 J-", "Raison familiale 00ffff J-",
                         "RDV médical extérieur 408000 J-", "RDV administratif 0080ff J-", "Sans excuses 8080ff --",
                         "Justifié 80ff80 J-", "Injustifié 8080ff --"}));
  EXPECT_EQ(stand.MotifsAnnulation->Appels, QStringList{"Annulation:1"});
  // Compares row numbers, so the default must be the created row itself and not merely a row with
  // the same label.
  EXPECT_EQ(stand.Base->XiMotifAnnulation()->NumeroMotifParDefaut(), *stand.Base->XiMotifAnnulation()->Numeros().begin());
}

// The default cancellation reason of a read base: of two, the first stays;
// with none, the row "Annulation" is marked and nothing is created.
TEST(ListesReference, MotifAnnulationParDefaut) {
  {
    // Both rows carry the flag 01. The 24 zero bytes are the three labels and three codes, each
    // empty and so reduced to its four-byte length. After the read only the row with ident 3 keeps
    // its mark.
    TStandListes stand({12, 0, 1, 0});
    EXPECT_TRUE(LireBlocListe(stand, "MOTIFANNULATION",
                              "04 00 00 00 02 00 00 00 "
                              "41 72 54 69 03 00 00 00 01 00 00 00 41 01 " + ZerosListe(24) +
                                  " 41 72 54 69 04 00 00 00 01 00 00 00 42 01 " + ZerosListe(24))
                    .isEmpty());
    EXPECT_EQ(MotifsAnnulationLus(stand.Base->XiMotifAnnulation()), (QStringList{"3:A*", "4:B"}));
    EXPECT_TRUE(stand.MotifsAnnulation->Appels.isEmpty());
  }
  {
    // Neither row is marked, and the second has the ten-letter label "Annulation". It is found by
    // that label and becomes the default, though it is not the first row.
    TStandListes stand({12, 0, 1, 0});
    EXPECT_TRUE(LireBlocListe(stand, "MOTIFANNULATION",
                              "04 00 00 00 02 00 00 00 "
                              "41 72 54 69 03 00 00 00 01 00 00 00 41 00 " + ZerosListe(24) +
                                  " 41 72 54 69 04 00 00 00 0A 00 00 00 41 6E 6E 75 6C 61 74 69 6F 6E 00 " +
                                  ZerosListe(24))
                    .isEmpty());
    EXPECT_EQ(MotifsAnnulationLus(stand.Base->XiMotifAnnulation()), (QStringList{"3:A", "4:Annulation*"}));
    EXPECT_TRUE(stand.MotifsAnnulation->Appels.isEmpty());
  }
}

// A 10.x file: class and room labels become long labels through the
// services, photos join their student and file; no row is kept anywhere.
TEST(ListesReference, TablesDesAnciensFichiers) {
  TStandListes stand({10, 5, 0});
  TBaseXiKS& b = *stand.Base.Base;
  // The class that the labels refer to must be there first; the blocks name it as 15 in
  // hexadecimal, which is 21.
  const uint32_t classe = AjouterBrutListe(b.XiRessource(), 21);
  EXPECT_TRUE(LireBlocListe(stand, "LIBELLECLASSE",
                            "02 00 00 00 02 00 00 00 "
                            "41 72 54 69 01 00 00 00 15 00 00 00 03 00 00 00 36 41 31 "
                            // an empty label: nothing to move
                            "41 72 54 69 02 00 00 00 15 00 00 00 00 00 00 00")
                  .isEmpty());
  // One call for two rows, as the empty label is dropped without an error. The call carries the
  // class's row number, not its stored ident.
  EXPECT_EQ(stand.Classes->Appels, QStringList{QStringLiteral("classe %1:6A1").arg(classe)});
  // Room 63 in hexadecimal, 99, does not exist. The label has nowhere to go, so the service is not
  // called and the read reports an error.
  const QStringList erreurs = LireBlocListe(stand, "LIBELLESALLE",
                                            "01 00 00 00 01 00 00 00 "
                                            "41 72 54 69 01 00 00 00 63 00 00 00 02 00 00 00 53 31");
  EXPECT_TRUE(stand.Salles->Appels.isEmpty());
  EXPECT_TRUE(erreurs.join('\n').contains("Table obsolète et supprimée")) << erreurs.join('\n').toStdString();
  // Both references of this photo are zero. That is no error: they are passed to the student
  // service as they are, which the recorded "0:0" shows.
  EXPECT_TRUE(LireBlocListe(stand, "PHO",
                            "01 00 00 00 01 00 00 00 "
                            "41 72 54 69 01 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 78")
                  .isEmpty());
  EXPECT_EQ(stand.Eleves->Appels, QStringList{"0:0"});
}

// The SQL declarations, in registration order, with the names as they are.
TEST(ListesReference, DeclarationsSQL) {
  TStandListes stand({12, 0, 1, 0});
  const QString sql = essai::DeclarationsSQL(*stand.NetBase);
  // Cuts one table's declaration out of the full text, up to the next table or the end. An unknown
  // name gives an empty string, so the comparison fails with a clear difference.
  auto bloc = [&](const QString& ATable) {
    // The space after the name stops a table from matching another whose name merely begins the
    // same way. The search respects case.
    const int debut = sql.indexOf(QStringLiteral("TABLE %1 ").arg(ATable));
    if (debut < 0) return QString();
    // The search starts one character further on, so that the block found is not its own end.
    const int fin = sql.indexOf(QStringLiteral("\nTABLE "), debut + 1);
    return sql.mid(debut, fin < 0 ? -1 : fin - debut);
  };
  // Comparing the whole block fixes the order, type, width and nullability of the columns together
  // with the key and the indexes.
  EXPECT_EQ(bloc("KAL_ACTIVITEENTREPRISE"), "TABLE KAL_ACTIVITEENTREPRISE (TXiActiviteEntreprise)\n"
                                            "  IDENT INTEGER NOT NULL\n"
                                            "  NOM VARCHAR (30)\n"
                                            "  PK PK_KAL_ACTIVITEENTREPRISE (IDENT)\n"
                                            "  INDEX IX_KAL_ACTIVITEENTREPRISE UNIQUE (NOM)");
  // Here IDENT has no NOT NULL, unlike the neighbouring tables; the difference is part of the
  // expected declaration.
  EXPECT_EQ(bloc("KAL_PROVINCE"), "TABLE KAL_PROVINCE (TXiProvince)\n"
                                  "  IDENT INTEGER\n"
                                  "  NOM VARCHAR (80)\n"
                                  "  PK PK_KAL_PROVINCE (IDENT)\n"
                                  "  INDEX IX_KAL_PROVINCE UNIQUE (NOM)");
  EXPECT_EQ(bloc("KAL_ASSURANCE"), "TABLE KAL_ASSURANCE (TXiAssurance)\n"
                                   "  IDENT INTEGER NOT NULL\n"
                                   "  NOM VARCHAR (80) NOT NULL\n"
                                   "  PK PK_KAL_ASSURANCE (IDENT)");
  EXPECT_EQ(bloc("KAL_PAYS"), "TABLE KAL_PAYS (TXiPays)\n"
                              "  IDENT INTEGER NOT NULL\n"
                              "  CODE VARCHAR (3) NOT NULL\n"
                              "  NOM VARCHAR (30) NOT NULL\n"
                              "  NATIONALITE VARCHAR (30) NOT NULL\n"
                              "  PK PK_KAL_PAYS (IDENT)\n"
                              "  INDEX IX_KAL_PAYS_NOM UNIQUE (NOM)\n"
                              "  INDEX IX_KAL_PAYS_NATIONALITE UNIQUE (NATIONALITE)");
  // The table name keeps its mixed case while the key's name is in capitals. The teacher columns
  // are called ENSEIGNANT although the record's fields end in Prof.
  EXPECT_EQ(bloc("KAL_MotifAnnulation"), "TABLE KAL_MotifAnnulation (TXiMotifAnnulation)\n"
                                         "  IDENT INTEGER NOT NULL\n"
                                         "  LIBELLE VARCHAR (255)\n"
                                         "  ESTDEFAUT VARCHAR (3)\n"
                                         "  LIBELLEENSEIGNANT VARCHAR (30)\n"
                                         "  LIBELLEPUBLIC VARCHAR (30)\n"
                                         "  LIBELLESALLE VARCHAR (30)\n"
                                         "  CODEENSEIGNANT VARCHAR (4)\n"
                                         "  CODEPUBLIC VARCHAR (4)\n"
                                         "  CODESALLE VARCHAR (4)\n"
                                         "  PK PK_KAL_MOTIFANNULATION (IDENT)");
  EXPECT_EQ(bloc("KAL_MODIDFTRADUCTION"), "TABLE KAL_MODIDFTRADUCTION (TXiModificationTraduction)\n"
                                          "  IDENT INTEGER NOT NULL\n"
                                          "  VALEURDEFAUT VARCHAR (255)\n"
                                          "  VALEURMODIFIEE VARCHAR (255)\n"
                                          "  PK PK_KAL_MODIDFTRADUCTION (IDENT)");
  // The index name does not contain the table's name, so it cannot be derived from it.
  EXPECT_EQ(bloc("KAL_GENREETABLISSEMENT"), "TABLE KAL_GENREETABLISSEMENT (TXiGenreEtablissement)\n"
                                            "  IDENT INTEGER NOT NULL\n"
                                            "  LIBELLE VARCHAR (25)\n"
                                            "  PK PK_KAL_GENREETABLISSEMENT (IDENT)\n"
                                            "  INDEX IX_KAL_LIBELLE UNIQUE (LIBELLE)");
  // Only the beginning and the end of this block are compared; the columns between the colour and
  // the key are left open.
  const QString motifAbsence = bloc("KAL_MOTIFABSENCE");
  EXPECT_TRUE(motifAbsence.startsWith("TABLE KAL_MOTIFABSENCE (TXiMotifAbsence)\n"
                                      "  IDENT INTEGER NOT NULL\n"
                                      "  COULEUR "))
      << motifAbsence.toStdString();
  EXPECT_TRUE(motifAbsence.contains("  PK PK_KAL_MOTIFABSENCE (IDENT)\n"
                                    "  INDEX IX_KAL_MOTIFABSENCE UNIQUE (LIBELLE)"));
  const QString fim = bloc("KAL_FORMATIMPRESSION");
  // Uniqueness covers the pair of kind and name, so the same name may occur under two kinds.
  EXPECT_TRUE(fim.contains("  INDEX IX_KAL_FORMATIMPRESSION UNIQUE (GENREFORMAT, NOMFORMAT)")) << fim.toStdString();
  // Neither the web addresses nor the tables of older files are exported.
  EXPECT_FALSE(sql.contains("TXiURL"));
}

}  // namespace listesreference_test
}  // namespace ks
