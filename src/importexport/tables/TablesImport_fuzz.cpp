// Fuzz target of the table imports that read students, parents, curricula and modules, staff,
// companies, internship masters and internships, promotions, teachers, groups, TD/option links,
// personalised subjects, the statutory base, calendars and courses: the input (after a byte whose low bits choose the
// table and whose high bit the auto-correction) is cut into lines and cells, mapped column
// by column to the table's fields, and imported into one planning base made
// with the real services. Every line is accepted or refused without an
// exception leaving the run, and no run accepts more lines than it was given.
#include <memory>

#include "core/testing/Fuzz.h"
#include "importexport/tables/BaseStatutaire.h"
#include "importexport/tables/Calendriers.h"
#include "importexport/tables/Cours.h"
#include "importexport/tables/Eleves.h"
#include "importexport/tables/Groupes.h"
#include "importexport/tables/LiensTDOptions.h"
#include "importexport/tables/MatieresPerso.h"
#include "importexport/tables/CursusEtModules.h"
#include "importexport/tables/Logisticiens.h"
#include "importexport/tables/Parents.h"
#include "importexport/tables/Professeurs.h"
#include "importexport/tables/Promotions.h"
#include "importexport/tables/Stages.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/TableImportEssai.h"

namespace {

using namespace ks;

// Arbitrary bytes are turned into rows and run through one of the table imports, to check that the
// count of accepted lines stays within bounds. PlanningFuzz builds the planning on first use, with
// one teacher and one calendar, and returns the same one for the whole process, so rows written by
// one input are still there for the next and a failure may depend on earlier inputs. The target
// picks the table and its column paths, and ImporterFuzz maps and runs them, except for the links,
// which need a creation mode. The seeds use the same selector byte and column order, so both sides
// have to change together.
test::TPlanningImportEssai& PlanningFuzz() {
  static test::TPlanningImportEssai* planning = [] {
    auto* p = new test::TPlanningImportEssai;
    p->Professeur(QStringLiteral("Durand"), QStringLiteral("Jean"));
    p->Calendrier(QStringLiteral("Annuel"));
    return p;
  }();
  return *planning;
}

// T is the table's import class, and AChemins gives the field for each cell position, so the order
// of the paths decides what a cell means.
template <class T>
void ImporterFuzz(const QStringList& AChemins, const std::vector<QStringList>& ALignes, bool AAutoCorrection) {
  // A new import for each call keeps the journal and options of one input away from the next,
  // while the base stays shared.
  essai::TImportTableEssai<T> i(PlanningFuzz().B);
  // The source works with the import's own journal and options, so it has to be made after i and
  // not outlive it.
  essai::TSourceEssai source(i.Journal, ALignes, i.Options);
  std::unique_ptr<TCorrespondanceImport> correspondance;
  // The source fills the pointer, so this call must come before anything uses correspondance.
  source.InitialiserCorrespondance(correspondance);
  correspondance->SetAutoCorrection(AAutoCorrection);
  // Source columns are named from "1", so the path at index 0 is tied to column "1". A path the
  // table does not know gives a null field, and its column is left unmapped.
  for (qsizetype c = 0; c < AChemins.size(); ++c)
    if (TChampImportExport* champ = i.Import->ChercherChampParPath(AChemins[c]))
      correspondance->Associer(QString::number(c + 1), champ);
  const int32_t acceptes = i.Import->LancerImport(source, *correspondance, {});
  // Refused lines only lower the count. With eight lines at most, the conversion to int32_t loses
  // nothing.
  KS_FUZZ_VERIFIER(acceptes >= 0 && acceptes <= int32_t(ALignes.size()));
}

}  // namespace

KS_FUZZ(TablesImport) {
  using namespace ks;
  // The first byte is read and Taille - 1 is computed below, so an empty input has to leave here.
  if (Taille == 0) return;
  // fromUtf8 replaces invalid sequences, so any bytes give a usable string. An input of one byte
  // gives an empty text, which split turns into one line with one empty cell.
  const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(Donnees + 1), qsizetype(Taille - 1));
  std::vector<QStringList> lignes;
  // Eight lines of twelve cells bound the work of one input. Twelve is also the length of the
  // longest path lists below, so a longer list would have columns that no input could fill.
  for (const QString& ligne : texte.split(u'\n').mid(0, 8)) lignes.push_back(ligne.split(u'\t').mid(0, 12));
  // The high bit is taken apart from the table number: 0x8A is table 10 with the correction on,
  // and 0x0A the same table with it off.
  const bool correction = Donnees[0] & 0x80;
  // The low seven bits wrap around, so 0x1A also gives 26 % 16 = 10. Each byte thus leads to a
  // table, and the value 4, which has no case of its own, goes to the courses in the default
  // branch.
  switch ((Donnees[0] & 0x7F) % 16) {
    case 0:
      ImporterFuzz<TImportParent>({"Parent~IDouNom~CAS", "Parent~IDouNom~NomPrenom~Nom",
                                   "Parent~IDouNom~NomPrenom~Prenom", "Parent~Civilite", "Parent~Coord~AD1",
                                   "Parent~Coord~Ville", "Parent~Coord~Portable", "Parent~newCAS", "Parent~Login",
                                   "Parent~Mdp", "Parent~Coord~SMS", "Parent~Coord~Pays"},
                                  lignes, correction);
      break;
    case 1:
      ImporterFuzz<TImportCursusEtModules>({"ROOT~CURSUS~CURCODE", "ROOT~CURSUS~CURNOM", "ROOT~MODULE~MODCODE",
                                            "ROOT~MODULE~MODNOM", "NATURE", "MATIERE~NomUid_MAT~Libelle_MAT",
                                            "ROOT~CURSUS~CURFAM", "ROOT~MODULE~MODFAM"},
                                           lignes, correction);
      break;
    case 2:
      ImporterFuzz<TImportBaseStatutaire>({"NOM", "PRENOM", "CIVILITE", "MODE", "STATUT", "NBMOIS", "APPORT", "T1",
                                           "T3", "T1HEBDO", "T1CYCLE", "APPORTMOI"},
                                          lignes, correction);
      break;
    case 3:
      // Only three fields are mapped here, so the cells after the third have no effect.
      ImporterFuzz<TImportCalendrier>({"NOM", "PERIODE", "DOMAINE"}, lignes, correction);
      break;
    case 5:
      ImporterFuzz<TImportEleve>({"IDOUNOM~NOM", "PRENOM", "DATEDENAIS", "IDOUNOM~UID", "IDOUNOM~CAS",
                                  "IDOUNOM~NUMERONATI", "NEW_UID", "MDP", "DIPLOME~IDDIPLOME~PROMOTION",
                                  "DIPLOME~DtINPROMO", "Assure~Cotisation", "R1_Nom~IDouNom1~NomPrenom1~Nom1"},
                                 lignes, correction);
      break;
    case 6:
      ImporterFuzz<TImportPromotion>({"CLE~ID_EXT", "CLE~NOM", "CODE", "NEW_ID", "LIBLONG", "COULEUR", "FAMILLES",
                                      "EFF_SAISI", "MHJ", "CALENDRIER", "Coordinateur~CoordNom",
                                      "Coordinateur~CoordPrenom"},
                                     lignes, correction);
      break;
    case 7:
      ImporterFuzz<TImportLogisticien>({"IdOuNom~CAS", "IdOuNom~NomEtPrenom~NOM", "IdOuNom~NomEtPrenom~PRENOM",
                                        "CIVILITE", "NewCAS", "IdCnx", "MDP", "EMAIL", "FIXE", "Indicatif", "MOBILE",
                                        "Salles"},
                                       lignes, correction);
      break;
    case 8:
      ImporterFuzz<TImportEntreprise>({"RaisonSoc", "E_Adr1", "E_Adr2", "E_CP", "E_Ville", "E_Pays", "E_ACTIVITE",
                                       "E_APE", "E_Mobile", "RESPONSABLE~R_Nom", "RESPONSABLE~R_Fonction",
                                       "E_FAMILLES"},
                                      lignes, correction);
      break;
    case 9:
      ImporterFuzz<TIMportMaitreDeStage>({"M_NOM", "M_PRENOM", "M_CIV", "M_Fonction", "M_Mail", "M_Tel",
                                          "M_Proprio", "ENTREPRISE~RaisonSoc", "ENTREPRISE~E_Adr1",
                                          "ENTREPRISE~E_CP", "ENTREPRISE~E_Ville", "M_FAMILLES"},
                                         lignes, correction);
      break;
    // The static is initialised once per process, on the first input that reaches this case.
    // Adding the student at each input would make several Paul Martins, and a name that fits more
    // than one student finds none.
    case 10: {
      // One student for the lines to name.
      static const bool eleveFuzz = (PlanningFuzz().Eleve(QStringLiteral("Martin"), QStringLiteral("Paul")), true);
      (void)eleveFuzz;
      // IDOUNOM~UID stands third, after the two name columns. A line that fills it is matched on
      // the UID alone, so naming Martin Paul no longer helps it.
      ImporterFuzz<TImportStagiaire>({"IDOUNOM~NomELEVE", "PrenomELEVE", "IDOUNOM~UID", "ENTREPRISE~RaisonSoc",
                                      "ENTREPRISE~E_CP", "MDS~M_NOM", "MDS~M_PRENOM", "SUJET", "Dates", "Paye",
                                      "Devise", "Avantages"},
                                     lignes, correction);
      break;
    }
    case 11:
      ImporterFuzz<TImportProfesseur>({"IDOUNOM~NOM", "PRENOM", "CODE", "IDOUNOM~CAS", "NEW_CAS", "MDP", "MHJ",
                                       "APPORT", "MATIERE~NomUid_MAT~Libelle_MAT", "CoordPeda",
                                       "CoutH~CHComplet~CHPromo", "CoutH~CHComplet~CHCout"},
                                      lignes, correction);
      break;
    case 12:
      ImporterFuzz<TImportGroupe>({"IDOUNOM~ID_EXT", "IDOUNOM~NOM", "CODE", "NEW_ID", "COULEUR", "EFF_SAISI",
                                   "COMPOS~CODE_COMPOS", "COMPOS~NOM_COMPOS", "COMPOS~COUL_Compos"},
                                  lignes, correction);
      break;
    case 13:
    case 14: {
      // The three link modes, the two replacements sharing case 14.
      const QStringList chemins{"PROMOTION~PROMO_CODE", "PROMOTION~PROMO_CLE~PROMO_ID",
                                "PROMOTION~PROMO_CLE~PROMO_NOM", "PARTITION1", "PARTIE1~PART1_CODE",
                                "PARTIE1~PART1_CLE~PART1_ID", "PARTIE1~PART1_CLE~PART1_NOM", "PARTITION2",
                                "PARTIE2~PART2_CODE", "PARTIE2~PART2_CLE~PART2_ID", "PARTIE2~PART2_CLE~PART2_NOM"};
      // 0x0D and 0x8D both add links. For table 14 the high bit chooses the replacement: 0x8E is
      // total and 0x0E partial.
      const TypeModeCreationImport mode = (Donnees[0] & 0x7F) % 16 == 13 ? TypeModeCreationImport::mciAjout
                                          : correction ? TypeModeCreationImport::mciRemplacementTotal
                                                       : TypeModeCreationImport::mciRemplacementPartiel;
      // ImporterFuzz is not used because the mode has to be set on the import object before it
      // runs. The high bit already serves to choose the mode, so it is not passed on as the
      // auto-correction here.
      essai::TImportTableEssai<TImportLienTdOptions> i(PlanningFuzz().B);
      i.Import->SetModeCreationLiens(mode);
      const int32_t acceptes = i.Importer(chemins, lignes);
      // The same bounds as in ImporterFuzz, repeated because this case does not go through it.
      KS_FUZZ_VERIFIER(acceptes >= 0 && acceptes <= int32_t(lignes.size()));
      break;
    }
    case 15:
      ImporterFuzz<TImportMatierePerso>({"Matiere~NomUid_MAT~Libelle_MAT", "Matiere~Code_MAT",
                                         "CLA~CLAIDNOM~CLAID_EXT", "CLA~CLAIDNOM~CLANOM", "CLA~CLACODE",
                                         "MatPerso~NomUid_Map~Libelle_Map", "MatPerso~NomUid_Map~UID_Map"},
                                        lignes, correction);
      break;
    // Reached by the value 4, which the seeds 0x04 and 0x84 use. A case 4 added above would take
    // these inputs away from the courses.
    default:
      ImporterFuzz<TImportCours>({"Matiere~NomUid_MAT~Libelle_MAT", "DUREE", "CAL_DOMAINE", "CAL_PERIODE", "NBSEANCES",
                                  "Ressource~Enseignant~PROF_IDOUNOM~PROF_NOM", "Ressource~Enseignant~PROF_CODE",
                                  "Ressource~Diplome~DIP_IDOUNOM~DIP_NOM", "Ressource~Salle~SAL_IDOUNOM~SAL_NOM",
                                  "TYPOLOGIE", "PONDAvant", "CURSUS"},
                                 lignes, correction);
      break;
  }
}

// Gives the fuzzer starting inputs that already reach the tables with plausible cells, mixed with
// malformed ones.
KS_FUZZ_GRAINES(TablesImport) {
  // Each pair holds the selector byte and the text after it, with tabs between cells and line
  // feeds between lines. The seed 0x8A, for example, runs three internship lines with the
  // correction on: an unknown student, then a line with the UID "u9", then one with the dates
  // "au;du au", a pay of -3 and the benefits ",,". A change in the order of a table's paths moves
  // the meaning of its seeds' cells.
  const std::pair<uint8_t, const char*> graines[] = {
      {0x00, "\tMartin\tAnne\tMme\t1 rue A\tLyon\t0612345678\tcas1\tlogin1\tmotdepasse1\tO\tFrance"},
      {0x80, "cas1\t\t\t\t\t\t\tcas2\n\tMartin\tAnne\t\t\t\t06 12\t\t\tcourt"},
      {0x01, "L\tLicence\tAN\tAnalyse\tObligatoire à choix\tOption\n"
          "L\tLicence\tAN\tAnalyse\tAu choix\tPhysique\t<Niveau>L1\t<Semestre>S1"},
      {0x81, "\t\t\tModule seul\t\tMaths\n\tCursus\t\t\tinconnu\tChimie"},
      {0x02, "Durand\tJean\tM.\tT3 réel\t\t10\t300h\t200h\t20h\t10h\t20h\t30h"},
      {0x82, "Durand\tJean\t\t\tInconnu\nPersonne\tRien\n\t\t\t\t\t13\t-5h"},
      {0x03, "Annuel\tS1\t[1..5]\nTrimestres\tT1\t1,2,3\nAnnuel\tS1\tpas une semaine"},
      {0x83, "\t\t[]\nNouveau\tP\t[60..70]"},
      {0x04, "Maths\t2h\t[1..4]\t\t10\tDurand,Martin\tD1\t<P1><G1>TD1\t<Bât>A1\tCM\t3/4\tLicence"},
      {0x84, "Maths\t\t\t<Annuel>Rien\n\t99h\tpas\t<\t-1\t\t\t[G]\t<>\t\t10/0"},
      {0x05, "Martin\tPaul\t01/02/2005\tu1\tcas1\tN1\tu2\tmotdepasse\t<L1><G>TD1\t01/09/2025\tOui\tDurand"},
      {0x06, "u1\t<L1><P1>TD1\t<C1><P1>T1\tu2\tLicence 1\t255\t<F>S\t30\t2h\tAnnuel\tDurand\tAnne"},
      {0x86, "\t<L1>\t<\t\t\tpas\t\t-1\t99h\nu1\tL2\t\t\t\t\t\t\t\t\t\tAnne"},
      {0x85, "Martin\n\t\t\tu1\nMartin\t\t32/13/2005\t\t\tN1\t\tcourt\tL1,L2\t,\tpeut-être"},
      {0x07, "cas1\tMartin\tPaul\tM.\tcas2\tlogin1\tmotdepasse1\tp@x.fr\t01 02\t+33\t0612\t<Bât>A1,B2"},
      {0x08, "Acme\t1 rue A\t\t69002\tLyon\tFrance\tChimie\t2011Z\t0612\tDurand\tDirecteur\t<Secteur>Chimie"},
      {0x88, "ACME\n\u00c2cme \t\t\t75001\n\t\t\tpas un code"},
      {0x09, "Grand\tJean\tM.\tTuteur\tj@x.fr\t0102\tPersonne\tAcme\t1 rue A\t69002\tLyon\t<F>S"},
      {0x89, "Grand\n\tJean\t\t\t\t\t\tAcme"},
      {0x0A, "Martin\tPaul\t\tAcme\t69002\tGrand\tJean\t\tdu 01/09/2024 au 15/09/2024;du 04/11/2024\t600\t$\tRepas,Logement"},
      {0x8A, "Inconnu\t\t\tAcme\t\tGrand\tJean\nMartin\tPaul\tu9\tAcme\nMartin\tPaul\t\tAcme\t\tGrand\tJean\tx\tau;du au\t-3\tYEN\t,,"},
      {0x87, "\tMartin\tPaul\n\tMartin\tPaul\t\tcas1\n\t\t\t\t\t\tcourt\t\t\t\t\t<,<>,"},
      {0x0B, "Martin\tPaul\tMP\tcas1\tcas2\tmotdepasse1\t2h\t10h30\tMaths,Physique\tP1,<P1>Latin\t,P1\t42.50,12,5"},
      {0x8B, "Durand\n\t\t\t\t\tcourt\t99h\tpas\t\t[G]\tP1,P2\t1,2,3\nDurand\tLuc\t\tcas1\tcas1\t\t\t-5h"},
      {0x0C, "\tG1\tCG\t\t255\t12\t<C1><P1>T1\t<L1><P1>TD1\t65280\ng1\tG1\n\t\t\t\t\t\t\t<L1>OX"},
      {0x0D, "C1\t\tL1\tP1\tT1\t\tTD1\t\tO1\t\tOX\nC1\tu1\tL1\tP1\t\tu2\tTD1\tP2\t\t\tTD2"},
      {0x0E, "\t\tL1\tP1\t\t\tTD1\tP2\t\t\tTD2\n\t\tL1\tP1\t\t\tTD1\tP1\t\t\tTD1"},
      {0x8E, "\t\t\n\t\t\t\t\tinconnu\tTD9"},
      {0x0F, "Maths\tM\t\t<L1><P1>TD1\t\tAlgèbre\nMaths\t\tu1\tL1\t\t\tm-u\n\t\t\t\t\tRien"},
  };
  for (const auto& [choix, texte] : graines) {
    // Makes a one-byte array. The cast to char keeps the bits, so a selector such as 0x8A still
    // has its high bit when the target reads it.
    QByteArray graine(1, char(choix));
    // The text is appended up to its terminating zero, which is left out, so a seed cannot hold a
    // zero byte.
    graine.append(texte);
    Graines.append(graine);
  }
}
