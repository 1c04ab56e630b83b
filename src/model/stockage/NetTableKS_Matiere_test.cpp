// The stored weightings, subjects, curricula and programmes: the bytes of
// each current and older layout (written by hand from the field tables),
// older files read through the real readers, the references and their
// rules, the weightings a base starts with, the subjects' maxima under a
// grid conversion, the SQL declarations and values.
#include "model/stockage/NetTableKS_Matiere.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/interfaces/ServiceKS_Ponderation.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/NetTableKS_Cursus.h"
#include "model/stockage/NetTableKS_Ponderation.h"
#include "model/stockage/NetTableKS_Programme.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace matiere_stockee_test {

using essai::TStandStockage;

// --- the bench -----------------------------------------------------------------------------

template <class X>
uint32_t NumeroNTMT(X* ATable, uint32_t AIdent) {
  // Idents are what files store, while rows refer to each other by number, so the tests go through
  // this scan to turn one into the other. It returns 0 when no row has the Ident, the same value
  // as an empty reference.
  for (uint32_t n : ATable->Numeros())
    if (ATable->Lire(n).Ident == AIdent) return n;
  return 0;
}

// The rows the tables under test refer to, under these Idents, each table
// left out when it is ASauf (the table under test, which then holds only
// its own row): user copy 5, teacher 21, class 22, subjects 31 and 32,
// curriculum 41, module 42, label 51, brought subject 61, typology 71,
// resource curriculum 81, contribution 91, programme 101, content 111,
// link 121.
void SocleNTMT(TStandStockage& AStand, const QString& ASauf = {}) {
  TBaseXiKS& b = *AStand.Base.Base;
  // Adds one row under a fixed Ident, unless its table is the one left out. The name compared is
  // the stored table's name, such as "MATIERE", so it must match the one the test passes.
  const auto brut = [&ASauf](const char* ANom, auto* ATable, uint32_t AIdent, auto AModifier) {
    if (ASauf == QString::fromLatin1(ANom)) return;
    essai::AjouterBrutEssai(ATable, AIdent, AModifier);
  };
  // Emptied before anything is added, including the table left out, so that a count of one row or
  // a fixed Ident does not depend on what a new bench holds. The resources are not in this list:
  // their existing rows stay, and 21 and 22 join them.
  for (TXiClientServeur_* t : std::initializer_list<TXiClientServeur_*>{
           b.XiCopieUtilisateur(), b.XiMatiere(), b.XiCursus(), b.XiModule(), b.XiLibelleMatiereCursus(),
           b.XiMatiereCursus(), b.XiTypologieCours(), b.XiRessourceCursus(), b.XiApportCursus(), b.XiProgramme(),
           b.XiProgrammeContenu(), b.XiURL(), b.XiPonderation()})
    t->Vider();
  brut("COPIEUTILISATEUR", b.XiCopieUtilisateur(), 5, [](auto& r) { r.Nom = QStringLiteral("U"); });
  // The teacher keeps the genre a new resource record starts with; only the class below sets its
  // own.
  brut("RESSOURCE", b.XiRessource(), 21, [](TypeRessource& r) { r.Nom = QStringLiteral("P"); });
  brut("RESSOURCE", b.XiRessource(), 22, [](TypeRessource& r) {
    r.Genre = TypeGenreRessource::Classe;
    r.Nom = QStringLiteral("C");
  });
  brut("MATIERE", b.XiMatiere(), 31, [](TypeMatiere& r) { r.Libelle = QStringLiteral("A"); });
  brut("MATIERE", b.XiMatiere(), 32, [](TypeMatiere& r) { r.Libelle = QStringLiteral("B"); });
  brut("CURSUS", b.XiCursus(), 41, [](TypeCursus& r) { r.Libelle = QStringLiteral("C"); });
  brut("MODULE", b.XiModule(), 42, [](TypeModule& r) { r.Libelle = QStringLiteral("M"); });
  brut("LIBELLEMATIERECURSUS", b.XiLibelleMatiereCursus(), 51, [](auto& r) { r.Libelle = QStringLiteral("L"); });
  // Rows such as this one keep their default fields, because the rows that refer to them need only
  // the Ident.
  brut("MATIERECURSUS", b.XiMatiereCursus(), 61, [](auto&) {});
  brut("TYPOLOGIECOURS", b.XiTypologieCours(), 71, [](auto& r) { r.Nom = QStringLiteral("TD"); });
  brut("RESSOURCECURSUS", b.XiRessourceCursus(), 81, [](auto&) {});
  brut("APPORTCURSUS", b.XiApportCursus(), 91, [](auto&) {});
  brut("PRO", b.XiProgramme(), 101, [](TypeProgramme& r) { r.Nom = QStringLiteral("P"); });
  brut("CTN", b.XiProgrammeContenu(), 111, [](TypeProgrammeContenu& r) { r.Nom = QStringLiteral("N"); });
  brut("URL", b.XiURL(), 121, [](TypeURL& r) { r.Nom = QStringLiteral("http://x"); });
}

// Walks the tree of results depth first, each message before those of its children, so the list
// keeps the order in which errors were nested. A null result adds nothing, which lets callers pass
// what an exception carries without testing it.
void MessagesNTMT(IResultat* AResultat, QStringList& AMessages) {
  if (!AResultat) return;
  AMessages << AResultat->GetMessage();
  for (const Ptr<IResultat>& e : AResultat->GetResultats()) MessagesNTMT(e.get(), AMessages);
}

// Reads the named table's block (hexadecimal, blanks allowed); the messages of the read's errors.
QStringList LireBlocNTMT(TStandStockage& AStand, const char* ANom, const QString& AHexa) {
  test::Banc<TBinaryFormatter> flux;
  // The blanks are removed from a copy, the argument being constant. They serve only to separate
  // the fields in the expected bytes.
  flux.Charger(QByteArray::fromHex(QString(AHexa).remove(u' ').toLatin1()));
  TNetXi* descripteur = AStand.Descripteur(ANom);
  // Returned as a message instead of failing here, so that a comparison with the empty text shows
  // the reason.
  if (!descripteur) return {QStringLiteral("pas de descripteur")};
  QStringList messages;
  // A read with errors ends in an exception, yet the rows it read stay in the table. Turning the
  // exception into messages lets a test check both the errors and the rows. Any other exception
  // type goes through and fails the test.
  try {
    descripteur->Deserialiser(flux.formateur, TFSTout::Class());
  } catch (EExceptionDeserializationNetDonnee& e) {
    MessagesNTMT(e.GetResultat().get(), messages);
  }
  return messages;
}

// Nothing is caught here: a writing error leaves as an exception and fails the calling test, so a
// returned text also means that the table was written without error.
QString EcrireBlocNTMT(TStandStockage& AStand, const char* ANom) {
  test::Banc<TBinaryFormatter> flux;
  AStand.Descripteur(ANom)->Serialiser(flux.formateur, TFSTout::Class());
  return flux.Hexa().remove(u' ');
}

// Brings the expected bytes to the form the writer's text has, without white space and in
// capitals, so that the two can be compared as strings.
QString HexaNTMT(const QString& AHexa) {
  return QString(AHexa).remove(QRegularExpression(QStringLiteral("\\s"))).toUpper();
}

// The head of a block of one row of ident 7 (the counter, the count), then its marker.
const QString cUneLigne7NTMT = QStringLiteral("07000000 01000000 41725469");

// --- current layouts: the bytes --------------------------------------------------------------

// Each table's row, made in the table with references to the rows of the
// base, writes these bytes; read back into a fresh base they give a row
// that writes them again, with no error.
TEST(NetTableKS_Matiere, EnregistrementsCourants) {
  // One case per table: how to fill row 7, and the bytes that row must give after the head of the
  // block.
  struct Cas {
    const char* Nom;
    std::function<void(TStandStockage&)> Remplir;
    QString Octets;
  };
  // The Ident 7 is the one the common head announces as its counter, and it is also the first
  // field of each expected row.
  const auto brut = [](auto* ATable, auto AModifier) { essai::AjouterBrutEssai(ATable, 7, AModifier); };
  // Numbers are four bytes, lowest first: 20 is 14000000. A text is its length in four bytes
  // followed by its characters, so "Maths" is 05000000 4D61746873. References appear as the Idents
  // of the rows they point to, not as their numbers in memory.
  const Cas cas[] = {
      {"PONDERATION",
       [&](TStandStockage& s) {
         // The numerator comes first, then the denominator, here 3 and 2 as stored, without
         // reduction or scaling.
         brut(s.Base->XiPonderation(), [](TypePonderation& r) {
           r.Numerateur = 3;
           r.Denominateur = 2;
         });
       },
       QStringLiteral("07000000 03000000 02000000")},
      {"MATIERE",
       [&](TStandStockage& s) {
         // The row holds the number of the user copy, but the bytes end with 05000000, its Ident:
         // writing converts one into the other.
         const uint32_t copie = NumeroNTMT(s.Base->XiCopieUtilisateur(), 5);
         brut(s.Base->XiMatiere(), [&](TypeMatiere& r) {
           r.CodeMatiere = QStringLiteral("M");
           // An empty text still takes four bytes, a length of 0, so the fields after it keep
           // their place.
           r.Identifiant.clear();
           r.Libelle = QStringLiteral("Maths");
           r.NomComplet.clear();
           r.CouleurMatiere = 0x808080;
           r.CoeffCCCA = 2;
           r.MaxHeuresJour = 8;
           r.MaxHeuresHebdo = 20;
           r.EstPublie = true;
           r.NonImprimable = false;
           r.Proprietaire = copie;
         });
       },
       // Ident, the four texts, the colour, the coefficient, the two maxima,
       // the two flags, the owner
       QStringLiteral("07000000 01000000 4D 00000000 05000000 4D61746873 00000000 80808000 02000000 08000000 "
                      "14000000 01 00 05000000")},
      {"RELATIONMATIERE",
       [&](TStandStockage& s) {
         // The two subjects 31 and 32 appear as 1F and 20 in hexadecimal, in the order of the
         // fields; swapping them would be another row.
         brut(s.Base->XiRelationMatieres(), [&](TypeRelationMatieres& r) {
           r.NumeroMatiere1 = NumeroNTMT(s.Base->XiMatiere(), 31);
           r.NumeroMatiere2 = NumeroNTMT(s.Base->XiMatiere(), 32);
         });
       },
       QStringLiteral("07000000 1F000000 20000000")},
      {"RELATIONRESSOURCEMATIERE",
       [&](TStandStockage& s) {
         // Class is ordinal 2, and resource 22 is 16 in hexadecimal. The personal subject is
         // filled here so that the optional reference is seen going through as well.
         brut(s.Base->XiRelationRessourceMatiere(), [&](TypeRelationRessourceMatiere& r) {
           r.GenreRessource = TypeGenreRessource::Classe;
           r.NumeroRessource = NumeroNTMT(s.Base->XiRessource(), 22);
           r.NumeroMatiere = NumeroNTMT(s.Base->XiMatiere(), 31);
           r.NumeroMatierePerso = NumeroNTMT(s.Base->XiMatiere(), 32);
         });
       },
       // the genre in one byte
       QStringLiteral("07000000 02 16000000 1F000000 20000000")},
      {"CURSUS",
       [&](TStandStockage& s) {
         brut(s.Base->XiCursus(), [&](TypeCursus& r) {
           r.Libelle = QStringLiteral("C");
           r.Code = QStringLiteral("K");
           r.Proprietaire = NumeroNTMT(s.Base->XiCopieUtilisateur(), 5);
         });
       },
       QStringLiteral("07000000 01000000 43 01000000 4B 05000000")},
      {"MODULE",
       [&](TStandStockage& s) {
         // An owner of 0 means none: it writes 0 and raises no error, while the cursus above
         // covers an owner that exists.
         brut(s.Base->XiModule(), [&](TypeModule& r) {
           r.Libelle = QStringLiteral("Mo");
           r.Code.clear();
           r.Proprietaire = 0;
         });
       },
       QStringLiteral("07000000 02000000 4D6F 00000000 00000000")},
      {"RELATIONCURSUSMODULE",
       [&](TStandStockage& s) {
         // Curriculum 41 and module 42 give 29 and 2A.
         brut(s.Base->XiRelationCursusModule(), [&](TypeRelationCursusModule& r) {
           r.NumeroCursus = NumeroNTMT(s.Base->XiCursus(), 41);
           r.NumeroModule = NumeroNTMT(s.Base->XiModule(), 42);
         });
       },
       QStringLiteral("07000000 29000000 2A000000")},
      {"MATIERECURSUS",
       [&](TStandStockage& s) {
         // The genre decides which table the element belongs to, so the genre ApportModule goes
         // with module 42. In the bytes the label stands before the nature, although it is set
         // last here; the order of these assignments has no effect.
         brut(s.Base->XiMatiereCursus(), [&](TypeMatiereCursus& r) {
           r.NumeroMatiere = NumeroNTMT(s.Base->XiMatiere(), 31);
           r.GenreApport = TypeGenreApport::ApportModule;
           r.NumeroElement = NumeroNTMT(s.Base->XiModule(), 42);
           r.Nature = TypeNatureApport::NA_AuChoix;
           r.NumeroLibelle = NumeroNTMT(s.Base->XiLibelleMatiereCursus(), 51);
         });
       },
       // subject, genre (1 byte), the module, the label, nature (1 byte)
       QStringLiteral("07000000 1F000000 01 2A000000 33000000 01")},
      {"LIBELLEMATIERECURSUS",
       [&](TStandStockage& s) {
         brut(s.Base->XiLibelleMatiereCursus(), [](TypeLibelleMatiereCursus& r) { r.Libelle = QStringLiteral("L"); });
       },
       QStringLiteral("07000000 01000000 4C")},
      {"APPORTCURSUS",
       [&](TStandStockage& s) {
         // The Idents 61 and 71 give 3D and 47, and the 90 minutes give 5A. In the record the
         // duration comes last, whereas the SQL declaration puts it first.
         brut(s.Base->XiApportCursus(), [&](TypeApportCursus& r) {
           r.NumeroMatiereCursus = NumeroNTMT(s.Base->XiMatiereCursus(), 61);
           r.NumeroType = NumeroNTMT(s.Base->XiTypologieCours(), 71);
           r.QuotiteMatiere = 90;
         });
       },
       QStringLiteral("07000000 3D000000 47000000 5A000000")},
      {"PERSONNALISATIONCURSUS",
       [&](TStandStockage& s) {
         // Both links are references, to resource curriculum 81 and contribution 91, hence 51 and
         // 5B.
         brut(s.Base->XiPersonnalisationCursus(), [&](TypePersonnalisationCursus& r) {
           r.NoRessourceCursus = NumeroNTMT(s.Base->XiRessourceCursus(), 81);
           r.NoApportCursus = NumeroNTMT(s.Base->XiApportCursus(), 91);
         });
       },
       QStringLiteral("07000000 51000000 5B000000")},
      {"PRO",
       [&](TStandStockage& s) {
         // Teacher 21 is written as 15. The final byte corresponds to no field set here.
         brut(s.Base->XiProgramme(), [&](TypeProgramme& r) {
           r.Nom = QStringLiteral("P");
           r.NoRessource = NumeroNTMT(s.Base->XiRessource(), 21);
         });
       },
       // EstDeploye written false
       QStringLiteral("07000000 01000000 50 15000000 00")},
      {"CTN",
       [&](TStandStockage& s) {
         // The content has one reference, programme 101 or 65 in hexadecimal; its three numbers
         // are given different values, 3, 2 and 5, so that two exchanged fields would show.
         brut(s.Base->XiProgrammeContenu(), [&](TypeProgrammeContenu& r) {
           r.NoProgramme = NumeroNTMT(s.Base->XiProgramme(), 101);
           r.Nom = QStringLiteral("N");
           r.Description = QStringLiteral("D");
           r.NbSeance = 3;
           r.NoOrdre = 2;
           r.Delai = 5;
         });
       },
       // programme, Nom, Description, NbSeance, NoOrdre, Delai
       QStringLiteral("07000000 65000000 01000000 4E 01000000 44 03000000 02000000 05000000")},
      {"RELATIONPROGRAMMERESSOURCE",
       [&](TStandStockage& s) {
         // IdentRPR is a plain number and not a reference: no row was added under Ident 9, yet 9
         // is written unchanged and without error.
         brut(s.Base->XiRelationProgrammeRessource(), [&](TypeRelationProgrammeRessource& r) {
           r.NumeroProgramme = NumeroNTMT(s.Base->XiProgramme(), 101);
           r.NumeroMatiere = NumeroNTMT(s.Base->XiMatiere(), 31);
           r.NumeroRessource = NumeroNTMT(s.Base->XiRessource(), 22);
           r.IdentRPR = 9;
         });
       },
       QStringLiteral("07000000 65000000 1F000000 16000000 09000000")},
      {"RELATIONURLPROGRAMMECONTENU",
       [&](TStandStockage& s) {
         // Content 111 and link 121 give 6F and 79.
         brut(s.Base->XiRelationURLProgrammeContenu(), [&](TypeRelationURLProgrammeContenu& r) {
           r.NumeroProgrammeContenu = NumeroNTMT(s.Base->XiProgrammeContenu(), 111);
           r.NumeroURL = NumeroNTMT(s.Base->XiURL(), 121);
         });
       },
       QStringLiteral("07000000 6F000000 79000000")},
      {"RELATIONCOORDINATEURPROMOTION",
       [&](TStandStockage& s) {
         // Both references lead to the same table of resources, so only their order tells the
         // coordinator, 21, from the promotion, 22.
         brut(s.Base->XiRelationCoordinateurPromotion(), [&](TypeRelationCoordinateurPromotion& r) {
           r.NumeroCoordinateur = NumeroNTMT(s.Base->XiRessource(), 21);
           r.NumeroPromotion = NumeroNTMT(s.Base->XiRessource(), 22);
         });
       },
       QStringLiteral("07000000 15000000 16000000")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const QString nom = QString::fromLatin1(c.Nom);
    // A new bench for each case, with the tested table left out of the common rows: one more row
    // in it would change the count in the head, which must be 1.
    TStandStockage s({12, 0, 2, 0});
    SocleNTMT(s, nom);
    c.Remplir(s);
    const QString attendu = HexaNTMT(cUneLigne7NTMT + c.Octets);
    // A mismatch ends the whole test here, later cases included, since reading back bytes known to
    // differ would prove nothing.
    ASSERT_EQ(EcrireBlocNTMT(s, c.Nom), attendu);
    // A second base, so that the row can only come from the bytes. Its references are found again
    // by Ident among the common rows, whatever numbers those rows received.
    TStandStockage relue({12, 0, 2, 0});
    SocleNTMT(relue, nom);
    EXPECT_EQ(LireBlocNTMT(relue, c.Nom, attendu).join('\n'), "");
    // Writing again compares all the stored fields at once, with no need to list them for each
    // table.
    EXPECT_EQ(EcrireBlocNTMT(relue, c.Nom), attendu);
  }
}

// --- older layouts, read from synthetic files --------------------------------------------------

// A 9.x weighting in 36000ths reads reduced: 54000 as 3/2, 36000 as 1/1, 0
// as 0/1, 12000 as 1/3; it writes back in the current layout.
TEST(NetTableKS_Matiere, PonderationsAvant10_0_0) {
  TStandStockage s({9, 5, 0});
  // Emptied so that the list compared at the end holds the file's rows alone.
  s.Base->XiPonderation()->Vider();
  // The data version given to the bench selects the layout. Checking the class first shows that
  // the older one is in use before its bytes are read.
  EXPECT_EQ(s.Descripteur("PONDERATION")->ClassName(), "TNetPonderationAvant10_0_0");
  EXPECT_TRUE(s.Descripteur("PONDERATION")->LectureSeule());
  // Four rows after a counter of 4 and a count of 4, each with its marker, its Ident and a single
  // number. F0D20000 is 54000, and 54000/36000 reduces to 3/2; E02E0000 is 12000, which gives 1/3.
  // Zero has no natural denominator and reads as 0/1.
  EXPECT_EQ(LireBlocNTMT(s, "PONDERATION",
                         "04000000 04000000"
                         "41725469 01000000 F0D20000"
                         "41725469 02000000 A08C0000"
                         "41725469 03000000 00000000"
                         "41725469 04000000 E02E0000")
                .join('\n'),
            "");
  QStringList lues;
  TXiPonderation* t = s.Base->XiPonderation();
  // Ident and fraction are joined in one text per row, so that one comparison checks values, order
  // and number of rows.
  for (uint32_t n : t->Numeros())
    lues << QStringLiteral("%1:%2/%3").arg(t->Lire(n).Ident).arg(t->Lire(n).Numerateur).arg(t->Lire(n).Denominateur);
  EXPECT_EQ(lues, (QStringList{"1:3/2", "2:1/1", "3:0/1", "4:1/3"}));
}

// The older layouts of the curricula and programmes, chosen by the data
// version, each read from its bytes: a brought subject and a label below
// 12 lose their ECTS (the label's threshold has four numbers: a 12.0.0 file
// still reads the older label); a contribution below 11.0.0 stored as 150
// hundredths reads as 90 minutes, its unknown typology as 0 without error;
// a content below 12.0.0 reads with the delay -1.
TEST(NetTableKS_Matiere, DispositionsAnciennes) {
  // Each case names the version to open with, the layout class that version must select, the bytes
  // of row 7 and the fields expected once they are read.
  struct Cas {
    TypeVersion Version;
    const char* Nom;
    const char* Classe;
    QString Octets;
    std::function<QString(TStandStockage&)> Lu;
    QString Attendu;
  };
  const Cas cas[] = {
      {{11, 5, 0},
       "MATIERECURSUS",
       "TNetMatiereCursusAvant12_0_0",
       // subject 31, ApportCursus, curriculum 41, no label, Obligatoire, ECTS 2.5
       QStringLiteral("07000000 1F000000 00 29000000 00000000 00 0000000000000440"),
       [](TStandStockage& s) {
         // Comparisons become 1 when the reference leads to the expected row. The last eight bytes
         // of the input, a floating-point 2.5, have no counterpart in the row and must be consumed
         // without error.
         const TypeMatiereCursus r = s.Base->XiMatiereCursus()->Lire(NumeroNTMT(s.Base->XiMatiereCursus(), 7));
         return QStringLiteral("%1 %2 %3 %4 %5")
             .arg(r.NumeroMatiere == NumeroNTMT(s.Base->XiMatiere(), 31))
             .arg(int(r.GenreApport))
             .arg(r.NumeroElement == NumeroNTMT(s.Base->XiCursus(), 41))
             .arg(r.NumeroLibelle)
             .arg(int(r.Nature));
       },
       QStringLiteral("1 0 1 0 0")},
      {{12, 0, 0},
       "LIBELLEMATIERECURSUS",
       "TNetLibelleMatiereCursusAvant12_0_0",
       QStringLiteral("07000000 02000000 C3A9 000000000000F03F"),
       [](TStandStockage& s) {
         // The stored length is 2 for a single character: it counts the bytes of the UTF-8 form,
         // C3 A9, not the letters.
         return s.Base->XiLibelleMatiereCursus()->Lire(NumeroNTMT(s.Base->XiLibelleMatiereCursus(), 7)).Libelle;
       },
       QStringLiteral("é")},
      {{10, 5, 0},
       "APPORTCURSUS",
       "TNetApportCursusAvant11_0_0",
       // brought subject 61, typology 99 (absent), 150 hundredths
       QStringLiteral("07000000 3D000000 63000000 96000000"),
       [](TStandStockage& s) {
         // The stored 150 hundredths of an hour are 150 x 60 / 100 = 90 minutes. Typology 99 does
         // not exist, and the middle figure shows the 0 it was replaced with.
         const TypeApportCursus r = s.Base->XiApportCursus()->Lire(NumeroNTMT(s.Base->XiApportCursus(), 7));
         return QStringLiteral("%1 %2 %3")
             .arg(r.NumeroMatiereCursus == NumeroNTMT(s.Base->XiMatiereCursus(), 61))
             .arg(r.NumeroType)
             .arg(r.QuotiteMatiere);
       },
       QStringLiteral("1 0 90")},
      {{11, 5, 0},
       "CTN",
       "TNetProgrammeContenuAvant12_0_0",
       QStringLiteral("07000000 65000000 01000000 4E 00000000 03000000 02000000"),
       [](TStandStockage& s) {
         // The bytes stop after the order, so the delay cannot come from the file and takes the
         // value -1. The two spaces in the expected text surround the empty description.
         const TypeProgrammeContenu r = s.Base->XiProgrammeContenu()->Lire(NumeroNTMT(s.Base->XiProgrammeContenu(), 7));
         return QStringLiteral("%1 %2 %3 %4 %5").arg(r.Nom, r.Description).arg(r.NbSeance).arg(r.NoOrdre).arg(r.Delai);
       },
       QStringLiteral("N  3 2 -1")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandStockage s(c.Version);
    SocleNTMT(s, QString::fromLatin1(c.Nom));
    TNetXi* d = s.Descripteur(c.Nom);
    // Ends the test at once, because the next lines use the descriptor.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ClassName(), c.Classe);
    // Older layouts only read; the flag is also what tells them from the current ones further
    // down.
    EXPECT_TRUE(d->LectureSeule());
    // No message is expected in any case, including the one whose typology is absent: that
    // reference is lenient.
    EXPECT_EQ(LireBlocNTMT(s, c.Nom, cUneLigne7NTMT + c.Octets).join('\n'), "");
    EXPECT_EQ(c.Lu(s), c.Attendu);
  }
  // From these versions on, the current layouts.
  const std::pair<TypeVersion, const char*> courants[] = {{{12, 0, 0}, "MATIERECURSUS"},
                                                          {{12, 0, 0, 0}, "LIBELLEMATIERECURSUS"},
                                                          {{11, 0, 0}, "APPORTCURSUS"},
                                                          {{12, 0, 0}, "CTN"}};
  for (const auto& [version, nom] : courants) {
    TStandStockage s(version);
    EXPECT_FALSE(s.Descripteur(nom)->LectureSeule()) << nom;
  }
  // A 12.0.0 content keeps its stored delay; an 11.x contribution is in minutes.
  TStandStockage s({12, 0, 0});
  SocleNTMT(s, QStringLiteral("CTN"));
  // The same row as the older content above, with four more bytes at the end for the delay.
  LireBlocNTMT(s, "CTN", cUneLigne7NTMT + "07000000 65000000 01000000 4E 00000000 03000000 02000000 05000000");
  EXPECT_EQ(s.Base->XiProgrammeContenu()->Lire(NumeroNTMT(s.Base->XiProgrammeContenu(), 7)).Delai, 5);
  TStandStockage onze({11, 0, 0});
  SocleNTMT(onze, QStringLiteral("APPORTCURSUS"));
  // The same 96000000 as in the older contribution, this time read at 11.0.0: it stays 150, since
  // no conversion from hundredths applies.
  LireBlocNTMT(onze, "APPORTCURSUS", cUneLigne7NTMT + "07000000 3D000000 47000000 96000000");
  EXPECT_EQ(onze.Base->XiApportCursus()->Lire(NumeroNTMT(onze.Base->XiApportCursus(), 7)).QuotiteMatiere, 150);
}

// --- references --------------------------------------------------------------------------------

// Each reference under its rule: a required one absent reads 0 with one
// error naming the table and the Ident; an optional one absent likewise;
// a lenient one (owner, typology) absent reads 0 without error; the row is
// kept. A brought subject's element is looked up in the table of its genre,
// and a genre outside the two leaves it 0 without error.
TEST(NetTableKS_Matiere, ReferencesALaLecture) {
  struct Cas {
    const char* Nom;
    QString Octets;
    QStringList Erreurs;  // the "Article inexistant" lines expected
  };
  // The Ident 63000000 is 99, which no row of the base has. An optional reference treats its two
  // empty-looking cases differently: 0 means none and passes in silence, while 99 is reported. A
  // required one reports both, as the first case shows, and a lenient one neither.
  const Cas cas[] = {
      {"RELATIONMATIERE",
       "07000000 63000000 00000000",
       {"Article inexistant TXiMatiere - IDENT = 99", "Article inexistant TXiMatiere - IDENT = 0"}},
      {"RELATIONRESSOURCEMATIERE",
       "07000000 00 15000000 1F000000 63000000",
       {"Article inexistant TXiMatiere - IDENT = 99"}},
      {"RELATIONRESSOURCEMATIERE", "07000000 00 15000000 1F000000 00000000", {}},
      {"MATIERE",
       "07000000 00000000 00000000 01000000 58 00000000 00000000 00000000 00000000 00000000 00 00 63000000",
       {}},
      {"CURSUS", "07000000 01000000 58 00000000 63000000", {}},
      {"APPORTCURSUS", "07000000 3D000000 63000000 00000000", {}},
      {"APPORTCURSUS", "07000000 63000000 47000000 00000000", {"Article inexistant TXiMatiereCursus - IDENT = 99"}},
      // ApportModule with a curriculum's Ident: not a module
      {"MATIERECURSUS", "07000000 1F000000 01 29000000 00000000 00", {"Article inexistant TXiModule - IDENT = 41"}},
      {"MATIERECURSUS",
       "07000000 1F000000 00 29000000 63000000 00",
       {"Article inexistant TXiLibelleMatiereCursus - IDENT = 99"}},
      // a genre outside the two: the element 0, no error
      {"MATIERECURSUS", "07000000 1F000000 05 29000000 00000000 00", {}},
      {"PRO", "07000000 01000000 50 63000000 01", {"Article inexistant TXiRessource - IDENT = 99"}},
      {"RELATIONPROGRAMMERESSOURCE",
       "07000000 65000000 63000000 16000000 00000000",
       {"Article inexistant TXiMatiere - IDENT = 99"}},
      {"RELATIONURLPROGRAMMECONTENU", "07000000 6F000000 63000000", {"Article inexistant TXiURL - IDENT = 99"}},
      {"RELATIONCOORDINATEURPROMOTION", "07000000 15000000 63000000", {"Article inexistant TXiRessource - IDENT = 99"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.Nom, c.Octets).toStdString());
    TStandStockage s({12, 0, 2, 0});
    // The tested table is left out, so the count of one row checked below is that of the row read.
    SocleNTMT(s, QString::fromLatin1(c.Nom));
    const QStringList erreurs = LireBlocNTMT(s, c.Nom, cUneLigne7NTMT + c.Octets);
    // The read also reports a conversion error around these lines. Filtering keeps the missing
    // rows alone, in the order of the references within the record, so that the whole list can be
    // compared.
    const QStringList inexistants = erreurs.filter(QStringLiteral("Article inexistant"));
    EXPECT_EQ(inexistants, c.Erreurs) << erreurs.join('\n').toStdString();
    // The row survives its missing references: it is kept with 0 in their place and not dropped.
    EXPECT_EQ(s.Descripteur(c.Nom)->Table()->NombreArticles(), 1);
    // One conversion error for the row, whatever the number of its references reported.
    EXPECT_EQ(erreurs.filter(QStringLiteral("Erreur conversion déserialisation")).size(), c.Erreurs.isEmpty() ? 0 : 1);
  }
  // The module found for ApportModule, the curriculum for ApportCursus.
  TStandStockage s({12, 0, 2, 0});
  SocleNTMT(s, QStringLiteral("MATIERECURSUS"));
  // The counter is 8, the highest Ident, and the count is 2. Row 7 has genre 1 and element 2A, or
  // 42; row 8 has genre 0 and element 29, or 41. Each must be found in the table its own genre
  // names.
  LireBlocNTMT(s, "MATIERECURSUS",
               "08000000 02000000 41725469 07000000 1F000000 01 2A000000 00000000 00"
               "41725469 08000000 1F000000 00 29000000 00000000 00");
  TXiMatiereCursus* t = s.Base->XiMatiereCursus();
  EXPECT_EQ(t->Lire(NumeroNTMT(t, 7)).NumeroElement, NumeroNTMT(s.Base->XiModule(), 42));
  EXPECT_EQ(t->Lire(NumeroNTMT(t, 8)).NumeroElement, NumeroNTMT(s.Base->XiCursus(), 41));
}

// Writing: a required reference to a row that is gone writes 0 with an
// error, the row still written; an optional owner likewise; a lenient
// typology writes 0 without error.
TEST(NetTableKS_Matiere, ReferencesALEcriture) {
  TStandStockage s({12, 0, 2, 0});
  SocleNTMT(s, QStringLiteral("APPORTCURSUS"));
  // No row has the number 999 or 998, which stands for rows removed after being referred to. The
  // first is a required reference and the second a lenient one, so a single row shows both rules.
  essai::AjouterBrutEssai(s.Base->XiApportCursus(), 7, [](TypeApportCursus& r) {
    r.NumeroMatiereCursus = 999;
    r.NumeroType = 998;
    r.QuotiteMatiere = 30;
  });
  test::Banc<TBinaryFormatter> flux;
  QString message;
  // The exception comes after the bytes have been produced, so the stream can still be examined
  // below. If nothing were thrown, the message would stay empty and the first check would fail.
  try {
    s.Descripteur("APPORTCURSUS")->Serialiser(flux.formateur, TFSTout::Class());
  } catch (EExceptionSerializationNetDonnee& e) {
    QStringList m;
    MessagesNTMT(e.GetResultat().get(), m);
    message = m.join('\n');
  }
  EXPECT_TRUE(message.contains(QStringLiteral("Erreur conversion sérialisation"))) << message.toStdString();
  // Writing names the missing row by its number in memory, unlike reading, which names the Ident
  // found in the file.
  EXPECT_TRUE(message.contains(QStringLiteral("Numero = 999"))) << message.toStdString();
  EXPECT_FALSE(message.contains(QStringLiteral("Numero = 998"))) << message.toStdString();
  // The row written, its subject 0, its typology 0.
  EXPECT_EQ(flux.Hexa().remove(u' '), HexaNTMT(cUneLigne7NTMT + "07000000 00000000 00000000 1E000000"));
}

// --- weightings a base starts with -------------------------------------------------------------

struct TStandPonderations : TStandStockage {
  // Kept by the bench so that the tests can look at the calls it has recorded.
  Ptr<essai::TServicePonderationEssai> Service;
  // The table is emptied before the service is created over it and installed, so each test decides
  // which weightings exist when the initial ones are created.
  explicit TStandPonderations(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    Base->XiPonderation()->Vider();
    Service = Nouveau<essai::TServicePonderationEssai>(Base->XiPonderation());
    essai::InstallerServiceEssai<IServicePonderation>(*this, Service.get());
  }
  TXiPonderation* Table() const { return Base->XiPonderation(); }
  // The fractions are listed in the order of the table's numbers and exactly as stored: 60/60 is
  // not reduced to 1/1, which would hide the value searched for.
  QStringList Fractions() const {
    QStringList f;
    for (uint32_t n : Table()->Numeros())
      f << QStringLiteral("%1/%2").arg(Table()->Lire(n).Numerateur).arg(Table()->Lire(n).Denominateur);
    return f;
  }
  // A default number of 0 means that there is none, so it must be tested before a row is read with
  // it.
  QString Defaut() const {
    const uint32_t n = Table()->NumeroPonderationParDefaut();
    return n == 0 ? QStringLiteral("0")
                  : QStringLiteral("%1/%2").arg(Table()->Lire(n).Numerateur).arg(Table()->Lire(n).Denominateur);
  }
};

// A new base: 60/60 first, the default, then the twelve other fractions in
// their order; a base already holding weightings gains 60/60 alone (when it
// lacks it); with the flag (no row may be added) nothing is created and
// without 60/60 the default is 0; a refused fraction is skipped.
TEST(NetTableKS_Matiere, PonderationsInitiales) {
  {
    TStandPonderations s({12, 0, 2, 0});
    // The flag is false, so rows may be added. The table being empty, the full series of thirteen
    // is expected.
    s.Base->CreerArticlesInitiaux(&TXiPonderation::Class(), false);
    EXPECT_EQ(s.Fractions(), (QStringList{"60/60", "0/60", "15/60", "20/60", "30/60", "40/60", "45/60", "75/60",
                                          "80/60", "90/60", "100/60", "105/60", "120/60"}));
    EXPECT_EQ(s.Defaut(), "60/60");
    // Run again (the next read): nothing new, the same default.
    s.Service->Appels.clear();
    s.Base->CreerArticlesInitiaux(&TXiPonderation::Class(), false);
    EXPECT_EQ(s.Fractions().size(), 13);
    EXPECT_TRUE(s.Service->Appels.isEmpty());
    EXPECT_EQ(s.Defaut(), "60/60");
  }
  {
    TStandPonderations s({12, 0, 2, 0});
    // One weighting is enough for the base to count as already filled: the twelve others are not
    // added, and 60/60 comes after the existing 1/2.
    essai::AjouterBrutEssai(s.Table(), 3, [](TypePonderation& r) {
      r.Numerateur = 1;
      r.Denominateur = 2;
    });
    s.Base->CreerArticlesInitiaux(&TXiPonderation::Class(), false);
    EXPECT_EQ(s.Fractions(), (QStringList{"1/2", "60/60"}));
    EXPECT_EQ(s.Defaut(), "60/60");
  }
  {
    TStandPonderations s({12, 0, 2, 0});
    // With the flag set, the empty table must stay empty and the service must not be called at
    // all, which differs from a call that is refused.
    s.Base->CreerArticlesInitiaux(&TXiPonderation::Class(), true);
    EXPECT_TRUE(s.Fractions().isEmpty());
    EXPECT_TRUE(s.Service->Appels.isEmpty());
    EXPECT_EQ(s.Defaut(), "0");
    // With 60/60 there, the flag finds it.
    essai::AjouterBrutEssai(s.Table(), 4, [](TypePonderation& r) {
      r.Numerateur = 60;
      r.Denominateur = 60;
    });
    // The flag prevents creation but not the search: the default is set to the row that was just
    // added by hand.
    s.Base->CreerArticlesInitiaux(&TXiPonderation::Class(), true);
    EXPECT_EQ(s.Defaut(), "60/60");
  }
  {
    // The service's refusals: each refused fraction is left out, the others follow.
    essai::TServicePonderationEssai service(nullptr);
    // Starts at 0 so that the check after each refusal shows that no row number was handed back.
    uint32_t n = 0;
    // The service has no table here, so each refusal has to follow from the fraction itself.
    for (const auto& [num, den] :
         std::initializer_list<std::pair<int32_t, int32_t>>{{1000000, 1}, {1, 1000000}, {121, 12}}) {
      EXPECT_THROW(service.CreerPonderation(num, den, n), EResultat);
      EXPECT_EQ(n, 0u);
    }
  }
  {
    // A reading runs the steps: a file's table without 60/60 gains it.
    TStandPonderations s({12, 0, 2, 0});
    // The row 3/2 comes from the file, and 60/60 joins it during the read itself, with no explicit
    // call to create the initial rows.
    EXPECT_EQ(LireBlocNTMT(s, "PONDERATION", cUneLigne7NTMT + "07000000 03000000 02000000").join('\n'), "");
    EXPECT_EQ(s.Fractions(), (QStringList{"3/2", "60/60"}));
    EXPECT_EQ(s.Defaut(), "60/60");
  }
}

// --- the subjects' maxima in a new grid ------------------------------------------------------------

// Read while a base goes from 2 places an hour to 1: 8 a day becomes 4 and
// 20 a week 10; going to 4 an hour, 8 becomes 16 and 60 a week 120, while
// 25 and 150 are capped at the new places of a day (40) and of the week
// (40 a day x 5 days).
TEST(NetTableKS_Matiere, MaximaDansLaNouvelleGrille) {
  struct Cas {
    // The grid the base is converted to. The starting grid is the same for all the cases and is
    // set on the bench below.
    int32_t PlacesParJour, HeuresParJour, PlacesParHeure;
    // The maxima as stored, then the values expected after reading.
    int32_t Jour, Hebdo, JourLu, HebdoLu;
  };
  // The factor is the new number of places an hour over the old 2. With 1, 8 and 20 become 4 and
  // 10. With 4 the values double: 8 and 60 give 16 and 120, but 25 would give 50 and is held to
  // the 40 places of a day, and 150 would give 300 and is held to 40 x 5 = 200.
  const Cas cas[] = {{10, 10, 1, 8, 20, 4, 10}, {40, 10, 4, 8, 60, 16, 120}, {40, 10, 4, 25, 150, 40, 200}};
  for (const Cas& c : cas) {
    TStandStockage s({12, 0, 2, 0});
    SocleNTMT(s, QStringLiteral("MATIERE"));
    auto* temps = s.Base.Temps();
    // The old grid, set before the conversion is built: the constructor receives only the new one,
    // so the former number of places an hour has to be found here.
    temps->FPlacesParHeure = 2;
    temps->FHeuresParJour = 10;
    // The value 62 has five bits set, which agrees with the five days in the weekly cap of 200.
    // The conversion receives the same value, so the days do not change and only the places do.
    temps->FJoursOuvres.SetValeur(62);
    auto conversion = std::make_unique<TGestionConversionGrilleHoraire>(&s.NetBase->Gestionnaire(), s.Base.Base.get(),
                                                                        c.PlacesParJour, c.HeuresParJour, uint8_t(62));
    conversion->AffecterDonneesLues();
    conversion->AffecterDonneesChoisies();
    // Replaced only now, once the conversion has been prepared from the old value. From here on
    // the bench is in the new grid, as a base being opened would be.
    temps->FPlacesParHeure = c.PlacesParHeure;
    // Registers a plain pointer while the local variable keeps ownership. This must come before
    // the read, since the maxima are converted row by row as they are read.
    InscrireConversionGrille(s.Base.Base.get(), conversion.get());
    TypeNetMatiere e;
    e.Ident = 7;
    e.Libelle = QStringLiteral("X");
    e.MaxHeuresJour = c.Jour;
    e.MaxHeuresHebdo = c.Hebdo;
    // Lets the record's own description produce the bytes, so the three cases differ only by their
    // maxima. The result starts at the Ident; the common head supplies the counter, the count and
    // the marker.
    const std::vector<uint8_t> o = OctetsEnregistrementStocke(e);
    LireBlocNTMT(s, "MATIERE",
                 cUneLigne7NTMT + QByteArray(reinterpret_cast<const char*>(o.data()), qsizetype(o.size())).toHex());
    // Withdrawn before the conversion is destroyed at the end of this turn; otherwise the base
    // would keep a pointer to an object that no longer exists.
    RetirerConversionGrille(s.Base.Base.get());
    // Read after the withdrawal: the converted values are in the row itself, and do not depend on
    // the conversion still being registered.
    const TypeMatiere r = s.Base->XiMatiere()->Lire(NumeroNTMT(s.Base->XiMatiere(), 7));
    EXPECT_EQ(r.MaxHeuresJour, c.JourLu) << c.Jour;
    EXPECT_EQ(r.MaxHeuresHebdo, c.HebdoLu) << c.Hebdo;
  }
  // Without a conversion the maxima are read as they are.
  TStandStockage s({12, 0, 2, 0});
  SocleNTMT(s, QStringLiteral("MATIERE"));
  // The maxima are 8 and 20, as in the first case, but no conversion is registered for this new
  // base, so 8 must not become 4.
  LireBlocNTMT(
      s, "MATIERE",
      cUneLigne7NTMT +
          "07000000 00000000 00000000 01000000 58 00000000 00000000 00000000 08000000 14000000 00 00 00000000");
  EXPECT_EQ(s.Base->XiMatiere()->Lire(NumeroNTMT(s.Base->XiMatiere(), 7)).MaxHeuresJour, 8);
}

// --- SQL -------------------------------------------------------------------------------------------

// The declaration of ADescripteur's table, its foreign keys toward the tables its rows refer to.
QString DeclarationNTMT(TNetXi* ADescripteur) {
  // Gives the tables that foreign keys may point to. In the expected texts they appear as T_
  // followed by the name without its TXi.
  return essai::DeclarationTableSQLEssai(
      ADescripteur, {"TXiCopieUtilisateur", "TXiMatiere", "TXiRessource", "TXiCursus", "TXiModule",
                     "TXiLibelleMatiereCursus", "TXiMatiereCursus", "TXiTypologieCours", "TXiRessourceCursus",
                     "TXiApportCursus", "TXiProgramme", "TXiProgrammeContenu", "TXiURL"});
}

TEST(NetTableKS_Matiere, DeclarationsSQL) {
  TStandStockage s({12, 0, 2, 0});
  // One line for the table, one per column in order, then the primary key, the index and the
  // foreign keys. Columns without NOT NULL accept an empty reference. The element of a brought
  // subject has no foreign key, since its genre decides between two tables. The last two tables
  // are not exported at all.
  const std::pair<const char*, const char*> attendus[] = {
      {"PONDERATION",
       "TABLE KAL_PONDERATION\nIDENT INTEGER NOT NULL\nNUMERATEUR INTEGER NOT NULL\nDENOMINATEUR INTEGER NOT NULL\n"
       "PK PK_KAL_PONDERATION (IDENT)\nINDEX IX_KAL_PONDERATION UNIQUE (DENOMINATEUR, NUMERATEUR)"},
      {"MATIERE",
       "TABLE KAL_MATIERE\nIDENT INTEGER NOT NULL\nCODEMATIERE VARCHAR (16)\nIDENTIFIANT VARCHAR (80)\n"
       "LIBELLE VARCHAR (255)\nNOMCOMPLET VARCHAR (255)\nCOULEURMATIERE INTEGER\nCOEFFCCCA INTEGER\n"
       "MAXHEURESJOUR INTEGER\nMAXHEURESHEBDO INTEGER\nESTPUBLIE VARCHAR (3)\nNONIMPRIMABLE VARCHAR (3)\n"
       "IDENTPROPRIETAIRE INTEGER\nPK PK_KAL_MATIERE (IDENT)\nINDEX IX_KAL_MATIERE UNIQUE (LIBELLE, CODEMATIERE)\n"
       "FK FK_MATIEREPROPRIO (IDENTPROPRIETAIRE) T_CopieUtilisateur"},
      {"RELATIONMATIERE",
       "TABLE KAL_REL_MATIERES\nIDENT INTEGER NOT NULL\nIDENTMATIERE1 INTEGER NOT NULL\nIDENTMATIERE2 INTEGER NOT "
       "NULL\n"
       "PK PK_KAL_REL_MATIERES (IDENT)\nINDEX IX_KAL_REL_MATIERES UNIQUE (IDENTMATIERE1, IDENTMATIERE2)\n"
       "FK FK_REL_MATIERESMATIERE1 (IDENTMATIERE1) T_Matiere\nFK FK_REL_MATIERESMATIERE2 (IDENTMATIERE2) T_Matiere"},
      {"RELATIONRESSOURCEMATIERE",
       "TABLE KAL_REL_RESSOURCEMATIERE\nIDENT INTEGER NOT NULL\nGENRERESSOURCE VARCHAR (50) NOT NULL\n"
       "IDENTRESSOURCE INTEGER NOT NULL\nIDENTMATIERE INTEGER NOT NULL\nIDENTMATIEREPERSO INTEGER\n"
       "PK PK_KAL_REL_RESSMATIERE (IDENT)\n"
       "INDEX IX_KAL_REL_RESSMATIERE UNIQUE (GENRERESSOURCE, IDENTRESSOURCE, IDENTMATIERE)\n"
       "FK FK_REL_RESSMATIERERESS (IDENTRESSOURCE) T_Ressource\n"
       "FK FK_REL_RESSMATIEREMATIERE (IDENTMATIERE) T_Matiere\n"
       "FK FK_REL_RESSMATIEREMATPERS (IDENTMATIEREPERSO) T_Matiere"},
      {"CURSUS",
       "TABLE KAL_CURSUS\nIDENT INTEGER NOT NULL\nLIBELLE VARCHAR (50) NOT NULL\nCODE VARCHAR (20)\n"
       "IDENTPROPRIETAIRE INTEGER\nPK PK_KAL_CURSUS (IDENT)\nINDEX IX_KAL_CURSUS UNIQUE (LIBELLE, CODE)\n"
       "FK FK_CURSUSPROPRIO (IDENTPROPRIETAIRE) T_CopieUtilisateur"},
      {"MODULE",
       "TABLE KAL_MODULE\nIDENT INTEGER NOT NULL\nLIBELLE VARCHAR (255) NOT NULL\nCODE VARCHAR (20)\n"
       "IDENTPROPRIETAIRE INTEGER\nPK PK_KAL_MODULE (IDENT)\nINDEX IX_KAL_MODULE UNIQUE (LIBELLE, CODE)\n"
       "FK FK_MODULEPROPRIO (IDENTPROPRIETAIRE) T_CopieUtilisateur"},
      {"RELATIONCURSUSMODULE",
       "TABLE KAL_REL_CURSUSMODULE\nIDENT INTEGER NOT NULL\nIDENTCURSUS INTEGER NOT NULL\nIDENTMODULE INTEGER NOT "
       "NULL\n"
       "PK PK_KAL_REL_CURSUSMODULE (IDENT)\nINDEX IX_KAL_REL_CURSUSMODULE UNIQUE (IDENTCURSUS, IDENTMODULE)\n"
       "FK FK_REL_CURSUSMODULECURSUS (IDENTCURSUS) T_Cursus\nFK FK_REL_CURSUSMODULEMODULE (IDENTMODULE) T_Module"},
      {"MATIERECURSUS",
       "TABLE KAL_MatiereCursus\nIDENT INTEGER NOT NULL\nIDENTMATIERE INTEGER NOT NULL\nGENREAPPORT VARCHAR (50)\n"
       "IDENTELEMENT INTEGER NOT NULL\nIDENTLIBELLEMATIERECURSUS INTEGER\nNATUREAPPORT VARCHAR (50)\n"
       "PK PK_KAL_MatiereCursus (IDENT)\nINDEX IX_KAL_MatiereCursus UNIQUE (GENREAPPORT, IDENTELEMENT, IDENTMATIERE)\n"
       "FK FK_MatiereCursusMATIERE (IDENTMATIERE) T_Matiere\n"
       "FK FK_MatiereCursusLIBELLE (IDENTLIBELLEMATIERECURSUS) T_LibelleMatiereCursus"},
      {"LIBELLEMATIERECURSUS",
       "TABLE KAL_LIBELLEMATIERECURSUS\nIDENT INTEGER NOT NULL\nLIBELLE VARCHAR (50)\n"
       "PK PK_KAL_LIBELLEMATIERECURSUS (IDENT)"},
      {"APPORTCURSUS",
       "TABLE KAL_APPORTCURSUS\nIDENT INTEGER NOT NULL\nAPPORT INTEGER\nIDENTMATIERECURSUS INTEGER NOT NULL\n"
       "IDENTTYPE INTEGER NOT NULL\nPK PK_KAL_APPORTCURSUS (IDENT)\n"
       "INDEX IX_KAL_APPORTCURSUS UNIQUE (IDENTMATIERECURSUS, IDENTTYPE)\n"
       "FK FK_APPORTCURSUSMATIERECURSUS (IDENTMATIERECURSUS) T_MatiereCursus\n"
       "FK FK_APPORTCURSUSTYPE (IDENTTYPE) T_TypologieCours"},
      {"PERSONNALISATIONCURSUS",
       "TABLE KAL_PersonnalisationCursus\nIDENT INTEGER NOT NULL\nIDENTRESSOURCECURSUS INTEGER NOT NULL\n"
       "IDENTAPPORTCURSUS INTEGER NOT NULL\nPK PK_KAL_PERSONNALISATIONCURSUS (IDENT)\n"
       "INDEX IX_KAL_PERSONNALISATIONCURSUS UNIQUE (IDENTRESSOURCECURSUS, IDENTAPPORTCURSUS)\n"
       "FK FK_PERSONNALISATIONCURSUSRESS (IDENTRESSOURCECURSUS) T_RessourceCursus\n"
       "FK FK_PERSONNALISATIONCURSUSAPP (IDENTAPPORTCURSUS) T_ApportCursus"},
      {"PRO",
       "TABLE KAL_PROGRAMME\nIDENT INTEGER NOT NULL\nNOM VARCHAR (40) NOT NULL\nIDENTRESSOURCE INTEGER NOT NULL\n"
       "ESTDEPLOYE VARCHAR (3)\nPK PK_KAL_PROGRAMME (IDENT)\nINDEX IX_KAL_PROGRAMME UNIQUE (NOM, IDENTRESSOURCE)\n"
       "FK FK_PROGRAMMERESSOURCE (IDENTRESSOURCE) T_Ressource"},
      {"CTN",
       "TABLE KAL_PROGRAMMECONTENU\nIDENT INTEGER NOT NULL\nIDENTPROGRAMME INTEGER NOT NULL\n"
       "NOM VARCHAR (40) NOT NULL\nDESCRIPTION VARCHAR (80)\nNBSEANCE INTEGER\nNOORDRE INTEGER\nDELAI INTEGER\n"
       "PK PK_KAL_PROGRAMMECONTENU (IDENT)\nINDEX IX_KAL_PROGRAMMECONTENU (NOM, IDENTPROGRAMME)\n"
       "FK FK_PROGRAMMECONTENUPROGRAMME (IDENTPROGRAMME) T_Programme"},
      {"RELATIONPROGRAMMERESSOURCE",
       "TABLE KAL_REL_PROGRAMMERESSOURCE\nIDENT INTEGER NOT NULL\nIDENTPROGRAMME INTEGER NOT NULL\n"
       "IDENTMATIERE INTEGER\nIDENTRESSOURCE INTEGER NOT NULL\nIDENTRPR INTEGER\n"
       "PK PK_KAL_RELPROGRAMMERESSOURCE (IDENT)\n"
       "INDEX IX_KAL_RELPRGRRESSETMATIERE UNIQUE (IDENTPROGRAMME, IDENTMATIERE, IDENTRPR, IDENTRESSOURCE)\n"
       "FK FK_RELPROGRAMMERESSPROGRAMME (IDENTPROGRAMME) T_Programme\n"
       "FK FK_RELPROGRAMMERESSMATIERE (IDENTMATIERE) T_Matiere\n"
       "FK FK_RELPROGRAMMERESSRESSOURCE (IDENTRESSOURCE) T_Ressource"},
      {"RELATIONURLPROGRAMMECONTENU", "non exportée"},
      {"RELATIONCOORDINATEURPROMOTION", "non exportée"},
  };
  // A difference does not stop the loop, so one run shows all the declarations that differ, each
  // with its table's name.
  for (const auto& [nom, attendu] : attendus) EXPECT_EQ(DeclarationNTMT(s.Descripteur(nom)), attendu) << nom;
}

// The values of the columns: enumerations as their names (empty out of
// range), a programme never deployed, references 0 as NULL.
TEST(NetTableKS_Matiere, ValeursSQL) {
  TStandStockage s({12, 0, 2, 0});
  // No table is left out this time, so some of the tables also hold a common row, such as
  // programme 101. That is why most checks below look for a line among the others.
  SocleNTMT(s);
  TBaseXiKS& b = *s.Base.Base;
  // No label is given: the exported row must show NULL in its place, not 0.
  essai::AjouterBrutEssai(b.XiMatiereCursus(), 7, [&](TypeMatiereCursus& r) {
    r.NumeroMatiere = NumeroNTMT(b.XiMatiere(), 31);
    r.GenreApport = TypeGenreApport::ApportModule;
    r.NumeroElement = NumeroNTMT(b.XiModule(), 42);
    r.Nature = TypeNatureApport::NA_AuChoix;
  });
  // Nothing is set for the deployment, and the line expected below ends with 'non'.
  essai::AjouterBrutEssai(b.XiProgramme(), 8, [&](TypeProgramme& r) {
    r.Nom = QStringLiteral("Q");
    r.NoRessource = NumeroNTMT(b.XiRessource(), 21);
  });
  // The genre says Salle while resource 22 is a class: the export writes both as they stand and
  // does not compare them.
  essai::AjouterBrutEssai(b.XiRelationRessourceMatiere(), 9, [&](TypeRelationRessourceMatiere& r) {
    r.GenreRessource = TypeGenreRessource::Salle;
    r.NumeroRessource = NumeroNTMT(b.XiRessource(), 22);
    r.NumeroMatiere = NumeroNTMT(b.XiMatiere(), 31);
  });
  essai::AjouterBrutEssai(b.XiApportCursus(), 10, [&](TypeApportCursus& r) {
    r.NumeroMatiereCursus = NumeroNTMT(b.XiMatiereCursus(), 61);
    r.NumeroType = NumeroNTMT(b.XiTypologieCours(), 71);
    r.QuotiteMatiere = 90;
  });
  // The genre and the nature come out as quoted names, and the nature loses the NA_ of its
  // enumerator.
  EXPECT_TRUE(essai::LignesSQL(s.Descripteur("MATIERECURSUS"))
                  .contains(QStringLiteral("7, 31, 'ApportModule', 42, NULL, 'AuChoix'")))
      << essai::LignesSQL(s.Descripteur("MATIERECURSUS")).join('\n').toStdString();
  EXPECT_TRUE(essai::LignesSQL(s.Descripteur("PRO")).contains(QStringLiteral("8, 'Q', 21, 'non'")))
      << essai::LignesSQL(s.Descripteur("PRO")).join('\n').toStdString();
  // The common rows include none of this table, so here the whole list can be compared and must
  // hold this row alone.
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("RELATIONRESSOURCEMATIERE")),
            QStringList{QStringLiteral("9, 'Salle', 22, 31, NULL")});
  // The duration 90 comes second, before the references 61 and 71: the SQL columns do not follow
  // the order of the stored record.
  EXPECT_TRUE(essai::LignesSQL(s.Descripteur("APPORTCURSUS")).contains(QStringLiteral("10, 90, 61, 71")));
  // An ordinal outside the enumeration exports an empty text.
  auto* matieres = dynamic_cast<TNetMatiereCursus*>(s.Descripteur("MATIERECURSUS"));
  // The cast gives null if the version selected another layout class, and the lines below need the
  // current one.
  ASSERT_NE(matieres, nullptr);
  TStructureTable structure(TypeFormatSpecifiqueSQL::FSSQL_Aucun);
  // The structure has to be declared first: the fields that receive the values are taken from it
  // and then found by column name.
  matieres->DeclarerStructureSQL(structure);
  TDictionnaireStructureChamp champs;
  for (int32_t c = 0; c < structure.NombreChamps(); ++c) champs.Add(structure.GetChampDepuisIndex(c));
  // A bare record filled by hand, since the ordinals 7 and 9 have no enumerator that a row could
  // be given.
  TypeNetMatiereCursus e;
  e.GenreApport = 7;
  e.Nature = 9;
  matieres->RemplirValeursSQL(champs, &e);
  // An unknown ordinal gives a quoted empty text, not the NULL used for an empty reference.
  EXPECT_EQ(champs.GetItem(QStringLiteral("GENREAPPORT"))->GetValeur(), "''");
  EXPECT_EQ(champs.GetItem(QStringLiteral("NATUREAPPORT"))->GetValeur(), "''");
}

}  // namespace matiere_stockee_test
}  // namespace ks
