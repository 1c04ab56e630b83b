/*
 * Turns the base into a fixed series of dBase files and writes them into a folder.
 * ExporterVersVelmara settles the period, prepares the courses in a simulation, builds the files
 * in memory from the prepared base, lets the simulation roll back, and only then writes to disk.
 * The files follow the order of the layout table: CreerFluxVelmara takes the next layout each time
 * it opens a file, so table and code must change together. ConstruireFluxVelmara stops at the
 * files in memory, and EcrireFichiersVelmara writes from a state its caller has already prepared.
 */
#include "importexport/velmara/ExportVelmara.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/diagnostics/Journaux.h"
#include "core/system/Stream.h"
#include "database/base/TransactionBase.h"
#include "services/taches/TachesSauvegardeArchivage.h"
#include "importexport/formats/FichierDBase.h"
#include "importexport/formats/FluxImportExport.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "importexport/velmara/CoursVelmara.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_DemiPension.h"
#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/caches/CacheEffectifCalcule.h"
#include "model/calendrier/Calendrier.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_Assurance.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Etablissement.h"
#include "model/tables/TableKS_JourFerie.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_MotifCotisation.h"
#include "model/tables/TableKS_Mutuelle.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Situation.h"
#include "model/tables/TableKS_StatutProfesseur.h"

namespace ks {

// The seven Desc texts describe the columns of the last two files, the students' groups and
// classes; the other files declare their fields without a description. The remaining three texts
// go to the task journal.
KS_CHAINE_RESSOURCE(ExportVelmara, DescIdentEleve, "Identifiant d'élève")
KS_CHAINE_RESSOURCE(ExportVelmara, DescIdentGroupe, "Identifiant du groupe")
KS_CHAINE_RESSOURCE(ExportVelmara, DescEntreeGroupe, "Date d'entrée de l'élève dans le groupe")
KS_CHAINE_RESSOURCE(ExportVelmara, DescSortieGroupe, "Date de sortie de l'élève dans le groupe")
KS_CHAINE_RESSOURCE(ExportVelmara, DescIdentClasse, "Identifiant de la classe")
KS_CHAINE_RESSOURCE(ExportVelmara, DescEntreeClasse, "Date d'entrée de l'élève dans la classe")
KS_CHAINE_RESSOURCE(ExportVelmara, DescSortieClasse, "Date de sortie de l'élève dans la classe")

KS_CHAINE_RESSOURCE(ExportVelmara, Titre, "Export vers VELMARA")
KS_CHAINE_RESSOURCE(ExportVelmara, ErreurGeneration, "Erreur lors de la génération des fichiers VELMARA.")
KS_CHAINE_RESSOURCE(ExportVelmara, GroupesConserves,
                    "L'export vers VELMARA a entraîné la création de regroupements nécessaires aux services de "
                    "notation : ils sont conservés dans Kalostrennium.")

namespace {

const QString cCategorieExportVelmara = QStringLiteral("Export");

// The postal code column has two names: CODEPOSTAL for teachers, CODEPOST for students and
// responsibles. The adresse helper of CreerFluxVelmara must be given the same name as the layout,
// since values are set by field name.
std::vector<TChampVelmara> Adresse(const char* ACodePostal) {
  return {{"ADRESSE1", 'C', 60}, {"ADRESSE2", 'C', 60}, {"ADRESSE3", 'C', 60}, {"ADRESSE4", 'C', 60},
          {ACodePostal, 'C', 8}};
}

// Keeps the order of the parts, which is the order in which TFichierVelmara declares the columns.
std::vector<TChampVelmara> Joindre(std::initializer_list<std::vector<TChampVelmara>> AParties) {
  std::vector<TChampVelmara> champs;
  for (const auto& p : AParties) champs.insert(champs.end(), p.begin(), p.end());
  return champs;
}

// The position of an entry decides which block of CreerFluxVelmara fills it. An entry added,
// removed or moved here needs the same change there, or each later block would receive the layout
// of another file.
std::vector<TLayoutVelmara> FaireLayouts() {
  static const char* const cSemaines[52] = {
      "D_1",  "D_2",  "D_3",  "D_4",  "D_5",  "D_6",  "D_7",  "D_8",  "D_9",  "D_10", "D_11", "D_12", "D_13",
      "D_14", "D_15", "D_16", "D_17", "D_18", "D_19", "D_20", "D_21", "D_22", "D_23", "D_24", "D_25", "D_26",
      "D_27", "D_28", "D_29", "D_30", "D_31", "D_32", "D_33", "D_34", "D_35", "D_36", "D_37", "D_38", "D_39",
      "D_40", "D_41", "D_42", "D_43", "D_44", "D_45", "D_46", "D_47", "D_48", "D_49", "D_50", "D_51", "D_52"};
  // One numeric column per week, D_1 to D_52. The courses block sets them by building the same
  // names from the week number, so both must cover the same range.
  std::vector<TChampVelmara> semaines;
  for (const char* s : cSemaines) semaines.push_back({s, 'N', 1});
  const TChampVelmara ident{"IDENT", 'N', 10};
  return {
      {"ZOL_ETAB.dbf",
       {{"NOM", 'C', 255}, {"ADR", 'C', 255}, {"ADR2", 'C', 255}, {"GENRE", 'N', 10}, {"NUM", 'C', 8},
        {"CP", 'C', 8}, {"VILLE", 'C', 30}, {"SEC", 'C', 20}, {"FAX", 'C', 20}, {"NOHEBERG", 'C', 12}}},
      {"ZOL_MATIERE.dbf",
       {ident, {"CODE", 'C', 16}, {"LIBELLE", 'C', 30}, {"LIBLONG", 'C', 80}, {"MH", 'N', 10},
        {"MHHEBDO", 'N', 10}, {"COULEUR", 'N', 10}}},
      {"ZOL_CIVILITE.dbf", {ident, {"NOM", 'C', 25}}},
      {"ZOL_PROFESSEUR.dbf",
       Joindre({{ident, {"CIVILITE", 'N', 10}, {"NOM", 'C', 50}, {"PRENOM", 'C', 30}, {"QUOTITE", 'N', 6},
                 {"MH", 'N', 10}, {"STATUT", 'C', 12}, {"INFOSPROF", 'C', 10}, {"NBOCCUR", 'N', 5},
                 {"EMAIL", 'C', 255}, {"DATENAIS", 'D', 8}, {"ACCEPTESMS", 'N', 1}, {"JEUNEFILLE", 'C', 50}},
                Adresse("CODEPOSTAL"),
                {{"IVILLE", 'N', 10}, {"VILLE", 'C', 30}, {"IPAYS", 'N', 10}, {"NUMEROTEL1", 'C', 20},
                 {"NUMEROTEL2", 'C', 20}, {"INDICATIF", 'C', 10}}})},
      {"ZOL_GROUPE.dbf", {ident, {"NOM", 'C', 50}, {"EFFECTIF", 'N', 4}}},
      {"ZOL_CLASSE.dbf",
       {ident, {"NOM", 'C', 50}, {"EFFECTIF", 'N', 3}, {"NIVEAUCP", 'N', 2}, {"PPRINCIP1", 'N', 10},
        {"PPRINCIP2", 'N', 10}, {"MH", 'N', 10}}},
      {"ZOL_PARTITION.dbf", {ident, {"NOM", 'C', 30}, {"CLASSE", 'N', 10}}},
      {"ZOL_PARTIE.dbf", {ident, {"NOM", 'C', 50}, {"EFFECTIF", 'N', 3}, {"PARTITION", 'N', 10}}},
      {"ZOL_SALLE.dbf", {ident, {"NOM", 'C', 50}, {"CAPACITE", 'N', 3}, {"NBOCCUR", 'N', 5}}},
      {"ZOL_RELATIONRESSOURCE.dbf",
       {ident, {"RESSOURCE1", 'N', 10}, {"GENRE1", 'C', 15}, {"RESSOURCE2", 'N', 10}, {"GENRE2", 'C', 15},
        {"PARTITION", 'N', 10}}},
      {"ZOL_COURS.dbf",
       Joindre({{ident, {"STATUT", 'C', 20}, {"ETAT", 'C', 10}, {"PLACEMN", 'N', 10}, {"DUREEMN", 'N', 10},
                 {"PLACE", 'N', 10}, {"DUREE", 'N', 10}, {"PERIODE", 'C', 15}, {"MATIERE", 'N', 10},
                 {"DISCIPLINE", 'N', 10}, {"MODEREPART", 'C', 15}, {"PARENTE", 'C', 15}, {"COENS", 'N', 1},
                 {"COURSPERE", 'N', 10}, {"PONDERAT", 'N', 10}, {"TRAITAF", 'N', 1}},
                semaines})},
      {"ZOL_RELATIONCOURS.dbf",
       {ident, {"RESSOURCE", 'N', 10}, {"GENRE", 'C', 15}, {"COURS", 'N', 10}, {"NOMGROUPE", 'C', 16},
        {"MATIERE", 'N', 10}, {"ALTERNANCE", 'N', 10}, {"PONDERAT", 'N', 10}, {"OBLIGAT", 'N', 1}}},
      {"ZOL_JOURFERIE.dbf", {ident, {"DEBUT", 'D', 8}, {"FIN", 'D', 8}}},
      {"ZOL_CONSTANTE.dbf",
       {{"PREMDATE", 'D', 8}, {"DERDATE", 'D', 8}, {"LUNDI", 'N', 1}, {"MARDI", 'N', 1}, {"MERCREDI", 'N', 1},
        {"JEUDI", 'N', 1}, {"VENDREDI", 'N', 1}, {"SAMEDI", 'N', 1}, {"DIMANCHE", 'N', 1},
        {"DEBPENSION", 'N', 2}, {"FINPENSION", 'N', 2}, {"PLACEPARJ", 'N', 6}, {"PLACEPARH", 'N', 6},
        {"DEBMNPENSI", 'N', 5}, {"FINMNPENSI", 'N', 5}, {"VERPROD", 'C', 255}, {"VERVERS", 'N', 4},
        {"VERSOUS", 'N', 4}, {"VERREAL", 'N', 4}, {"VERSSRE", 'N', 4}, {"IMPDATE", 'D', 8}}},
      {"ZOL_LIBELLEHEURE.dbf",
       {{"STRHEURDEB", 'C', 6}, {"HEUREDEB", 'D', 8}, {"ECRANDEB", 'N', 1}, {"IMPRDEB", 'N', 1},
        {"STRHEURFIN", 'C', 6}, {"HEUREFIN", 'D', 8}, {"ECRANFIN", 'N', 1}, {"IMPRFIN", 'N', 1},
        {"NOMSEQ", 'C', 6}, {"ECRANSEQ", 'N', 1}, {"IMPRSEQ", 'N', 1}, {"AFFICHSEQ", 'N', 1}}},
      {"ZOL_LIEU.dbf", {{"NDEP", 'N', 10}, {"PAYS", 'C', 30}, {"LIBELLE", 'C', 30}}},
      {"ZOL_VILLE.dbf", {ident, {"LIBELLE", 'C', 30}}},
      {"ZOL_PAYS.dbf", {ident, {"CODE", 'C', 3}, {"NOM", 'C', 30}, {"NAT", 'C', 30}}},
      {"ZOL_MUTUELLE.dbf", {ident, {"NOM", 'C', 60}}},
      {"ZOL_COMPAGNIEASSURANCE.dbf", {ident, {"NOM", 'C', 30}}},
      {"ZOL_RAISONNONCOTISATIONMUTUELLE.dbf", {ident, {"LIBELLE", 'C', 60}}},
      {"ZOL_ELEVE.dbf",
       Joindre({{ident, {"NOM", 'C', 30}, {"PRENOM", 'C', 25}, {"NNA", 'C', 16}, {"DATEN", 'D', 8},
                 {"LIEUN", 'C', 30}, {"NAT", 'C', 30}, {"SEXE", 'N', 1}, {"RED", 'N', 1}, {"MAIL", 'C', 100},
                 {"ICLASSE", 'N', 10}, {"IG*", 'N', 10}},
                Adresse("CODEPOST"),
                {{"IVILLE", 'N', 10}, {"VILLE", 'C', 30}, {"IPAYS", 'N', 10}, {"TELEPHON", 'C', 20},
                 {"SMSEnvoye", 'N', 1}, {"RED_0", 'N', 1}, {"IMUTUELLE", 'N', 10}, {"IASSURANCE", 'N', 10},
                 {"IRAISONNCM", 'N', 10}, {"ICOTISMUT", 'N', 10}, {"NUMCONTRAT", 'C', 50},
                 {"NUMEROSECU", 'C', 50}, {"CLESECU", 'C', 2}, {"ICIVILITE", 'N', 10}}})},
      {"ZOL_SITUATION.dbf", {ident, {"LIBL", 'C', 255}}},
      {"ZOL_PROFESSION.dbf", {ident, {"LIBL", 'C', 255}}},
      {"ZOL_RESPONSABLE.dbf",
       Joindre({{ident, {"ICIVILIT", 'N', 10}, {"NOM", 'C', 30}, {"PRENOMS", 'C', 30}},
                Adresse("CODEPOST"),
                {{"IVILLE", 'N', 10}, {"IPAYS", 'N', 10}, {"EMAIL", 'C', 255}, {"EMAILAUT", 'N', 1},
                 {"COURRIEAUT", 'N', 1}, {"TELEPHON", 'C', 20}, {"INDPORT", 'C', 20}, {"PORTABLE", 'C', 20},
                 {"TELBUR", 'C', 20}, {"SMSEnvoye", 'N', 1}, {"SITUATION", 'N', 10},
                 {"PROFESSION", 'N', 10}}})},
      {"ZOL_LIENPARENTE.dbf", {ident, {"LIBL", 'C', 255}}},
      {"ZOL_RESPONSABLESELEVE.dbf",
       {ident, {"IRESP1", 'N', 10}, {"ILIEN1", 'N', 10}, {"IRESP2", 'N', 10}, {"ILIEN2", 'N', 10},
        {"IELEVE", 'N', 10}}},
      {"ZOL_RELATIONGROUPEELEVE.dbf",
       {{"IELEVE", 'N', 10}, {"IGROUPE", 'N', 10}, {"DATEDEB", 'D', 8}, {"DATEFIN", 'D', 8}}},
      {"ZOL_RELATIONCLASSEELEVE.dbf",
       {{"IELEVE", 'N', 10}, {"ICLASSE", 'N', 10}, {"DATEDEB", 'D', 8}, {"DATEFIN", 'D', 8}}},
  };
}

// One file being built: its fields declared from its layout, then its
// records, each value set by field name.
class TFichierVelmara {
 public:
  // Declares the columns in layout order, then starts the export, so an object is ready for its
  // first record once constructed. ANombreGroupes matters only to a layout with the IG* entry, and
  // ADescriptions is keyed by column name.
  TFichierVelmara(const TLayoutVelmara& ALayout, int32_t ANombreGroupes,
                  const std::map<QString, QString>& ADescriptions = {})
      : FExport(CreerExportDBase(QString::fromLatin1(ALayout.NomFichier))) {
    for (const TChampVelmara& c : ALayout.Champs) {
      // IG* is a pattern, not a column: with 3 groups in the base it becomes IG1, IG2 and IG3, and
      // with none it adds no column.
      if (QByteArrayView(c.Nom) == "IG*") {
        for (int32_t g = 1; g <= ANombreGroupes; ++g) Declarer(QStringLiteral("IG%1").arg(g), 'N', c.Largeur, {});
        continue;
      }
      const QString nom = QString::fromLatin1(c.Nom);
      const auto d = ADescriptions.find(nom);
      Declarer(nom, c.Type, c.Largeur, d == ADescriptions.end() ? QString() : d->second);
    }
    // Comes after the last declaration and before the first record, as the fields have to be known
    // when the records start.
    FExport->Commencer();
  }

  // One record: AValeurs sets its fields.
  void Ligne(const std::function<void()>& AValeurs) {
    // AValeurs runs at once, between the opening and the writing of the record. N, C and D
    // therefore belong inside it, and the lambdas passed in may capture loop variables by
    // reference.
    FExport->NouvelEnregistrement();
    AValeurs();
    FExport->EcrireEnregistrement();
  }
  // Each setter searches the map of its own type, so a name must be in the layout with that type.
  // Setting a D column through N, or a misspelt name, makes at() throw std::out_of_range, which is
  // not an Exception and passes the handlers further down.
  void N(const QString& ANom, double AValeur) { FNum.at(ANom)->SetValeur(AValeur); }
  void C(const QString& ANom, const QString& AValeur) { FChaine.at(ANom)->SetValeur(AValeur, true); }
  void D(const QString& ANom, TDateTime AValeur) { FDate.at(ANom)->SetDate(AValeur); }

  // The last call on a file. The collection receives the files in the order of these calls, and
  // EcrireFluxDansDossier later walks it.
  void Terminer(ICollectionFluxImportExport& ACollection) {
    const Ptr<IFluxImportExport> flux = FExport->Terminer();
    ACollection.Ajouter(flux.get());
  }

 private:
  // Type letters other than N and D are declared as text. The pointer returned for each field is
  // kept under its name, so two columns of one type cannot share a name within a layout.
  void Declarer(const QString& ANom, char AType, int32_t ALargeur, const QString& ADescription) {
    switch (AType) {
      case 'N':
        FNum[ANom] = FExport->AjouterChampNum(ANom, ALargeur, 0, ADescription);
        break;
      case 'D':
        FDate[ANom] = FExport->AjouterChampDate(ANom, ALargeur, ADescription);
        break;
      default:
        FChaine[ANom] = FExport->AjouterChampChaine(ANom, ALargeur, ADescription);
    }
  }

  // The maps below hold plain pointers obtained from this export, which is why it is kept beside
  // them for the life of the object.
  Ptr<IExportTable> FExport;
  std::map<QString, IChampExportNum*> FNum;
  std::map<QString, IChampExportChaine*> FChaine;
  std::map<QString, IChampExportDate*> FDate;
};

// The Ident of ANumero's row of ATable, 0 for none.
template <class X>
double IdentDe(X* ATable, uint32_t ANumero) {
  // The files refer to rows by Ident, not by article number. A row 7 whose Ident is 4012 gives
  // 4012, while number 0 or a number whose row is gone gives 0, so a broken link is written as no
  // link.
  return ANumero != 0 && ATable->ArticleExiste(ANumero) ? double(ATable->Lire(ANumero).Ident) : 0.0;
}

// The file's genre word of a resource kind.
QString GenreVelmara(TypeGenreRessource AGenre) {
  // TD and Option share one word, so the files do not tell the two kinds of part apart. A kind
  // without a case falls through to the question marks.
  switch (AGenre) {
    case TypeGenreRessource::Professeur:
      return QStringLiteral("Professeur");
    case TypeGenreRessource::Groupe:
      return QStringLiteral("Groupe");
    case TypeGenreRessource::Classe:
      return QStringLiteral("Classe");
    case TypeGenreRessource::TD:
    case TypeGenreRessource::Option:
      return QStringLiteral("PartieDivision");
    case TypeGenreRessource::Salle:
      return QStringLiteral("Salle");
  }
  return QStringLiteral("???");
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference returned stays valid
// and the table is not rebuilt for each export.
const std::vector<TLayoutVelmara>& LayoutsVelmara() {
  static const std::vector<TLayoutVelmara> layouts = FaireLayouts();
  return layouts;
}

TDateTime DerniereDateAnnee(TBaseXiKS& ABase) {
  ITempsGrille* temps = ABase.ParametresTemps();
  // Without a time grid there is no year to speak of, and callers get 0 as the date.
  // PeriodeExportVelmara then works with a year that starts and ends at 0.
  if (!temps) return 0;
  return TJourKS::DateDuJourKSEtDeLaSemaineNumero(temps->PremiereDate(), temps->JoursOuvres().RecupererLeDernierJour(), 52);
}

int32_t CalculerDebutGrille(const QString& ALibellePremiereHeure) {
  // "08:00", or the labels' own "08h00".
  QString libelle = ALibellePremiereHeure.trimmed();
  // Brings both spellings to one form before the split. 08h30 becomes 08:30 and gives 8 * 60 + 30
  // = 510; 8h becomes 8: with an empty second part and gives 480; a bare 8 has a single part and
  // gives 0.
  libelle.replace(u'h', u':').replace(u'H', u':');
  const QStringList parties = libelle.split(u':');
  if (parties.size() != 2) return 0;
  bool okH = false, okM = parties[1].isEmpty();  // "8h": on the hour
  const int32_t h = parties[0].toInt(&okH), m = okM ? 0 : parties[1].toInt(&okM);
  // Anything outside 00:00 to 23:59 gives 0, as unreadable text does. The result 0 therefore also
  // stands for a real midnight, and callers cannot tell the two apart.
  return okH && okM && h >= 0 && h < 24 && m >= 0 && m < 60 ? h * 60 + m : 0;
}

int64_t MinutesDeDuree(const TGrilleVelmara& AGrille, int32_t ADuree) {
  // Rejects an empty or negative duration and keeps the division below from dividing by zero.
  if (ADuree < 1 || AGrille.PlacesParHeure < 1) return 0;
  // The minutes of one place are computed first, as a whole number: with 4 places per hour a place
  // lasts 15 minutes, so a duration of 6 places gives 90.
  return int64_t(ADuree) * (60 / AGrille.PlacesParHeure);
}

int64_t MinutesDePlace(const TGrilleVelmara& AGrille, int32_t APlace) {
  // A place outside the week, or a grid without places, gets the fixed value below instead of a
  // count of minutes. The last two tests also keep the divisions further down from dividing by
  // zero.
  if (APlace < 0 || APlace >= AGrille.PlacesSemaine || AGrille.PlacesParJour < 1 || AGrille.PlacesParHeure < 1)
    return 4294967295LL;
  const int32_t jour = APlace / AGrille.PlacesParJour + 1;
  // Minutes since the start of the first grid day. With 40 places per day, 4 per hour and a day
  // starting at 480, place 45 is the sixth of day 2: 1440 + 480 + 5 * 15 = 1995.
  return int64_t(jour - 1) * 1440 + AGrille.DebutGrille +
         int64_t(APlace % AGrille.PlacesParJour) * (60 / AGrille.PlacesParHeure);
}

// Reads the base as it stands and changes nothing in it, so the courses must already be prepared
// and AEtat.Cours filled. The blocks run in layout order, each opening one file, adding its
// records and closing it into the collection.
Ptr<ICollectionFluxImportExport> CreerFluxVelmara(TBaseXiKS& ABase, const TEtatExportVelmara& AEtat) {
  const TDateTime ADateDebut = AEtat.DateDebut, ADateFin = AEtat.DateFin;
  Ptr<ICollectionFluxImportExport> collection = Nouveau<TCollectionFluxImportExport>();
  const auto& layouts = LayoutsVelmara();
  TXiRessource* ressources = ABase.XiRessource();
  // Read once and shared by the blocks for teachers, groups, classes, parts and rooms, as well as
  // by the count of groups.
  const TCardinalDynArray numerosRessources = ressources->Index(0)->TousLesNumeros();
  // Headcounts are asked for over the 52 weeks of the year, whatever weeks the export covers.
  TypeDomaine annee;
  annee.AjouterIntervalle(1, 52);
  TCacheEffectifCalcule* cache = ABase.GetCacheEffectifCalcule();
  // Takes the article number of the resource, not its Ident. Without a cache the headcount is
  // written as 0.
  auto effectif = [&](uint32_t ANumero) {
    return cache ? double(cache->EffectifRessourceSelonGestionEffectif(ANumero, annee)) : 0.0;
  };
  // Keeps the order of the resource index. The kinds given must differ from one another, or a
  // resource would be listed twice.
  auto ressourcesDuGenre = [&](std::initializer_list<TypeGenreRessource> AGenres) {
    std::vector<uint32_t> numeros;
    for (const uint32_t n : numerosRessources)
      for (const TypeGenreRessource g : AGenres)
        if (ressources->Lire(n).Genre == g) numeros.push_back(n);
    return numeros;
  };
  // Needed before the first file is opened, because fichier passes it to each one. It includes the
  // groups made by the preparation, so the student file has a column for them too.
  int32_t nombreGroupes = 0;
  for (const uint32_t n : numerosRessources) nombreGroupes += ressources->Lire(n).Genre == TypeGenreRessource::Groupe;
  ITempsGrille* temps = ABase.ParametresTemps();
  const TDateTime premiere = temps ? temps->PremiereDate() : TDateTime(0);
  const TDateTime derniere = DerniereDateAnnee(ABase);
  // The cursor in the layout table. Each call of fichier, direct or through simple, moves it by
  // one, and the index is not checked, so there must not be more calls than layouts.
  std::size_t i = 0;
  auto fichier = [&](const std::map<QString, QString>& ADescriptions = {}) {
    return TFichierVelmara(layouts[i++], nombreGroupes, ADescriptions);
  };
  // Gives the text of a place for the files that carry the town in clear, and an empty string when
  // the number is 0 or the row is gone.
  auto libelleLieu = [&](uint32_t ALieu) {
    return ALieu != 0 && ABase.XiLieu()->ArticleExiste(ALieu) ? ABase.XiLieu()->Lire(ALieu).Libelle : QString();
  };
  auto nomPays = [&](uint32_t APays) {
    return APays != 0 && ABase.XiPays()->ArticleExiste(APays) ? ABase.XiPays()->Lire(APays).Nom : QString();
  };
  // Sets the columns the address layouts have in common. VILLE is left to the callers, because the
  // responsibles' layout has IVILLE only and setting VILLE there would throw.
  auto adresse = [&](TFichierVelmara& F, const TypeAdresse& A, const QString& ACodePostal) {
    F.C(QStringLiteral("ADRESSE1"), A.Adresse1);
    F.C(QStringLiteral("ADRESSE2"), A.Adresse2);
    F.C(QStringLiteral("ADRESSE3"), A.Adresse3);
    F.C(QStringLiteral("ADRESSE4"), A.Adresse4);
    F.C(ACodePostal, A.CodePostal);
    F.N(QStringLiteral("IVILLE"), IdentDe(ABase.XiLieu(), A.Ville));
    F.N(QStringLiteral("IPAYS"), IdentDe(ABase.XiPays(), A.NumeroPays));
  };
  // Files whose rows are IDENT and one text.
  auto simple = [&](auto* ATable, const QString& AChamp, auto AValeur) {
    // Takes the next layout like a block does, so each call of simple below stands for exactly one
    // file. AChamp must be the text column of that layout.
    TFichierVelmara F = fichier();
    for (const uint32_t n : ATable->Index(0)->TousLesNumeros()) {
      const auto& r = ATable->Lire(n);
      F.Ligne([&] {
        F.N(QStringLiteral("IDENT"), r.Ident);
        F.C(AChamp, AValeur(r));
      });
    }
    F.Terminer(*collection);
  };

  {  // 1. establishments
    TFichierVelmara F = fichier();
    for (const uint32_t n : ABase.XiEtablissement()->Index(0)->TousLesNumeros()) {
      const TypeEtablissement& e = ABase.XiEtablissement()->Lire(n);
      F.Ligne([&] {
        F.C(QStringLiteral("NOM"), e.Nom);
        // The address is cut by length, not at a word: 55 characters give 40 in ADR and 15 in
        // ADR2, and characters past the eightieth are not written. For a short address the second
        // part is empty.
        F.C(QStringLiteral("ADR"), e.Adresse.mid(0, 40));
        F.C(QStringLiteral("ADR2"), e.Adresse.mid(40, 40));
        F.N(QStringLiteral("GENRE"), IdentDe(ABase.XiGenreEtablissement(), e.NumeroGenreEtablissement));
        F.C(QStringLiteral("NUM"), e.NumeroRNE);
        F.C(QStringLiteral("CP"), e.CP);
        F.C(QStringLiteral("VILLE"), e.Ville);
        F.C(QStringLiteral("SEC"), e.TelSecretariat);
        F.C(QStringLiteral("FAX"), e.Fax);
        F.C(QStringLiteral("NOHEBERG"), e.NumeroHebergement);
      });
    }
    F.Terminer(*collection);
  }
  // Either pointer is null when the base has no such parameters or they are of another type; each
  // use below tests for it.
  auto* libelles = dynamic_cast<IParametresLibelleHeure*>(ABase.Parametres(TypeParametresKS::pkLibelleHeure));
  auto* demiPension = dynamic_cast<IParametresDemiPension*>(ABase.Parametres(TypeParametresKS::pkDemiPension));
  // Filled before the subjects because the duration conversions start there. Without a time grid
  // it keeps its default values.
  TGrilleVelmara grille;
  if (temps) {
    grille.PlacesParJour = temps->GetPlacesParJour();
    grille.PlacesParHeure = temps->GetPlacesParHeure();
    grille.PlacesSemaine = temps->GetNbPlacesSemaine();
  }
  // The day starts at the start label of place 0. Without labels or places the default start
  // stays.
  if (libelles && grille.PlacesParJour > 0)
    grille.DebutGrille = CalculerDebutGrille(libelles->GetHoraire(TypePositionPlage::H_Debut, 0));
  {  // 2. subjects
    TFichierVelmara F = fichier();
    for (const uint32_t n : ABase.XiMatiere()->Index(0)->TousLesNumeros()) {
      const TypeMatiere& m = ABase.XiMatiere()->Lire(n);
      F.Ligne([&] {
        F.N(QStringLiteral("IDENT"), m.Ident);
        F.C(QStringLiteral("CODE"), m.CodeMatiere);
        F.C(QStringLiteral("LIBELLE"), m.Libelle);
        F.C(QStringLiteral("LIBLONG"), m.NomComplet);
        // Both maxima go through MinutesDeDuree, so they are read as numbers of places and written
        // in minutes: with 4 places per hour, 24 becomes 360. A maximum of 0 stays 0.
        F.N(QStringLiteral("MH"), double(MinutesDeDuree(grille, m.MaxHeuresJour)));
        F.N(QStringLiteral("MHHEBDO"), double(MinutesDeDuree(grille, m.MaxHeuresHebdo)));
        F.N(QStringLiteral("COULEUR"), m.CouleurMatiere);
      });
    }
    F.Terminer(*collection);
  }
  // File 3, the titles. Teachers, students and responsibles refer to its IDENT.
  simple(ABase.XiCivilite(), QStringLiteral("NOM"), [](const TypeCivilite& r) { return r.Nom; });
  {  // 4. teachers
    TFichierVelmara F = fichier();
    for (const uint32_t n : ressourcesDuGenre({TypeGenreRessource::Professeur})) {
      const TypeRessource& r = ressources->Lire(n);
      F.Ligne([&] {
        F.N(QStringLiteral("IDENT"), r.Ident);
        F.N(QStringLiteral("CIVILITE"), IdentDe(ABase.XiCivilite(), r.NumeroCivilite));
        F.C(QStringLiteral("NOM"), r.Nom);
        F.C(QStringLiteral("PRENOM"), r.Prenom);
        F.N(QStringLiteral("QUOTITE"), r.QuotiteService);
        F.N(QStringLiteral("MH"), double(MinutesDeDuree(grille, r.MaxHeuresJour)));
        // The status is written by name, not by Ident, so the row must exist before it is read;
        // otherwise the column is not set in this record.
        if (r.NumeroStatut != 0 && ABase.XiStatutProfesseur()->ArticleExiste(r.NumeroStatut))
          F.C(QStringLiteral("STATUT"), ABase.XiStatutProfesseur()->Lire(r.NumeroStatut).Nom);
        F.C(QStringLiteral("INFOSPROF"), r.InfosProfesseur);
        F.N(QStringLiteral("NBOCCUR"), 1);
        F.C(QStringLiteral("EMAIL"), r.Email);
        F.D(QStringLiteral("DATENAIS"), r.InfoNaissance.Date);
        F.N(QStringLiteral("ACCEPTESMS"), bool(r.AvecReceptionSMS) ? 1 : 0);
        F.C(QStringLiteral("JEUNEFILLE"), r.NomJF);
        // Sets the address columns and the town's number; the town's name follows separately
        // because it is not part of the shared columns.
        adresse(F, r.Adresse, QStringLiteral("CODEPOSTAL"));
        F.C(QStringLiteral("VILLE"), libelleLieu(r.Adresse.Ville));
        F.C(QStringLiteral("NUMEROTEL1"), r.Telephone.Fixe);
        F.C(QStringLiteral("NUMEROTEL2"), r.Telephone.Portable.Numero);
        F.C(QStringLiteral("INDICATIF"), r.Telephone.Portable.Indicatif);
      });
    }
    F.Terminer(*collection);
  }
  {  // 5. groups
    TFichierVelmara F = fichier();
    for (const uint32_t n : ressourcesDuGenre({TypeGenreRessource::Groupe})) {
      const TypeRessource& r = ressources->Lire(n);
      F.Ligne([&] {
        F.N(QStringLiteral("IDENT"), r.Ident);
        F.C(QStringLiteral("NOM"), r.Nom);
        // The cache is asked by article number n, while the record itself is identified by
        // r.Ident.
        F.N(QStringLiteral("EFFECTIF"), effectif(n));
      });
    }
    F.Terminer(*collection);
  }
  {  // 6. classes
    TFichierVelmara F = fichier();
    for (const uint32_t n : ressourcesDuGenre({TypeGenreRessource::Classe})) {
      const TypeRessource& r = ressources->Lire(n);
      F.Ligne([&] {
        F.N(QStringLiteral("IDENT"), r.Ident);
        F.C(QStringLiteral("NOM"), r.Nom);
        F.N(QStringLiteral("EFFECTIF"), effectif(n));
        F.N(QStringLiteral("NIVEAUCP"), 0);
        F.N(QStringLiteral("PPRINCIP1"), 0);
        F.N(QStringLiteral("PPRINCIP2"), 0);
        F.N(QStringLiteral("MH"), double(MinutesDeDuree(grille, r.MaxHeuresJour)));
      });
    }
    F.Terminer(*collection);
  }
  {  // 7. partitions
    TFichierVelmara F = fichier();
    for (const uint32_t n : ABase.XiPartition()->Index(0)->TousLesNumeros()) {
      const TypePartition& p = ABase.XiPartition()->Lire(n);
      F.Ligne([&] {
        F.N(QStringLiteral("IDENT"), p.Ident);
        F.C(QStringLiteral("NOM"), p.Nom);
        F.N(QStringLiteral("CLASSE"), IdentDe(ressources, p.NumeroClasse));
      });
    }
    F.Terminer(*collection);
  }
  // The partition holding a part: the first resource link whose component is the part.
  std::map<uint32_t, uint32_t> partitionDe;
  // Keyed by the part's article number and built outside the blocks, because both the parts and
  // the resource links look it up. try_emplace leaves an existing entry alone, which is what makes
  // the first link win.
  for (const uint32_t n : ABase.XiRelationRessourcePartition()->Index(0)->TousLesNumeros()) {
    const auto& l = ABase.XiRelationRessourcePartition()->Lire(n);
    partitionDe.try_emplace(l.NumeroRessource, l.NumeroPartition);
  }
  {  // 8. parts
    TFichierVelmara F = fichier();
    for (const uint32_t n : ressourcesDuGenre({TypeGenreRessource::TD, TypeGenreRessource::Option})) {
      const TypeRessource& r = ressources->Lire(n);
      F.Ligne([&] {
        F.N(QStringLiteral("IDENT"), r.Ident);
        F.C(QStringLiteral("NOM"), r.Nom);
        F.N(QStringLiteral("EFFECTIF"), effectif(n));
        // A part that no partition holds is written with 0, like a part whose partition row is
        // gone.
        const auto p = partitionDe.find(n);
        F.N(QStringLiteral("PARTITION"), p == partitionDe.end() ? 0.0 : IdentDe(ABase.XiPartition(), p->second));
      });
    }
    F.Terminer(*collection);
  }
  {  // 9. rooms
    TFichierVelmara F = fichier();
    for (const uint32_t n : ressourcesDuGenre({TypeGenreRessource::Salle})) {
      const TypeRessource& r = ressources->Lire(n);
      F.Ligne([&] {
        F.N(QStringLiteral("IDENT"), r.Ident);
        F.C(QStringLiteral("NOM"), r.Nom);
        F.N(QStringLiteral("CAPACITE"), r.EffectifSaisi);
        F.N(QStringLiteral("NBOCCUR"), r.NombreSalles);
      });
    }
    F.Terminer(*collection);
  }
  {  // 10. links between resources
    TFichierVelmara F = fichier();
    for (const uint32_t n : ABase.XiRelationRessources()->Index(0)->TousLesNumeros()) {
      const TypeRelationRessources& l = ABase.XiRelationRessources()->Lire(n);
      if (l.NumeroRessource2 == l.NumeroRessource1) continue;  // the link of each resource to itself
      F.Ligne([&] {
        F.N(QStringLiteral("IDENT"), l.Ident);
        F.N(QStringLiteral("RESSOURCE1"), IdentDe(ressources, l.NumeroRessource1));
        F.C(QStringLiteral("GENRE1"), GenreVelmara(l.GenreRessource1));
        F.N(QStringLiteral("RESSOURCE2"), IdentDe(ressources, l.NumeroRessource2));
        F.C(QStringLiteral("GENRE2"), GenreVelmara(l.GenreRessource2));
        // Searched by the second resource of the link, the component: a link from a class to one
        // of its parts carries the partition of that part, and a component outside any partition
        // gives 0.
        const auto p = partitionDe.find(l.NumeroRessource2);
        F.N(QStringLiteral("PARTITION"), p == partitionDe.end() ? 0.0 : IdentDe(ABase.XiPartition(), p->second));
      });
    }
    F.Terminer(*collection);
  }
  // Worked out once so that files 11 and 12 agree: the resource links are written only for courses
  // that have a record of their own.
  std::vector<uint32_t> exportes;
  for (const uint32_t n : ABase.XiCours()->Index(0)->TousLesNumeros())
    if (EstCoursExporte(ABase, AEtat, n)) exportes.push_back(n);
  {  // 11. courses
    // Indexed by the numeric value of the state, so the words must stay in the order of
    // TypeEtatCours.
    static const char* const cEtats[6] = {"Echec", "Impose", "TjsPose", "Pose", "APoser", "NonPlacable"};
    TFichierVelmara F = fichier();
    for (const uint32_t n : exportes) {
      const TypeCours& c = ABase.XiCours()->Lire(n);
      // Counts links to teachers, whatever their weeks; from the second one on, COENS is 1. The
      // existence test comes first because a link can outlive its resource.
      int32_t professeurs = 0;
      for (const uint32_t l : ABase.XiRelationCours()->IdentsParCours(n)) {
        const uint32_t r = ABase.XiRelationCours()->Lire(l).NumeroRessource;
        professeurs += ressources->ArticleExiste(r) && ressources->Lire(r).Genre == TypeGenreRessource::Professeur;
      }
      const TypeDomaine semaines = SemainesDuCours(c);
      F.Ligne([&] {
        F.N(QStringLiteral("IDENT"), c.Ident);
        F.C(QStringLiteral("STATUT"), QStringLiteral("Enseignement"));
        // Value 3 gives Pose, and a value above 5 is brought down to 5 and written as NonPlacable,
        // which keeps the index inside the table.
        F.C(QStringLiteral("ETAT"), QString::fromLatin1(cEtats[std::min<int>(int(c.Etat), 5)]));
        // Position and duration are written twice, in minutes here and in grid places below. A
        // course whose place lies outside the week gets the fixed value of MinutesDePlace.
        F.N(QStringLiteral("PLACEMN"), double(MinutesDePlace(grille, c.Place)));
        F.N(QStringLiteral("DUREEMN"), double(MinutesDeDuree(grille, c.Duree)));
        F.N(QStringLiteral("PLACE"), c.Place);
        F.N(QStringLiteral("DUREE"), c.Duree);
        F.C(QStringLiteral("PERIODE"), QStringLiteral("SemaineAB"));
        F.N(QStringLiteral("MATIERE"), IdentDe(ABase.XiMatiere(), c.NumeroMatiere));
        F.C(QStringLiteral("MODEREPART"), QString());
        F.C(QStringLiteral("PARENTE"), QString());
        F.N(QStringLiteral("COENS"), professeurs > 1 ? 1 : 0);
        F.N(QStringLiteral("COURSPERE"), c.Ident);
        F.N(QStringLiteral("TRAITAF"), double(int(c.StatusExportationVelmara)));
        // Sets the 52 week columns, each 1 or 0, from the placed weeks of a placed course or the
        // potential weeks of another.
        for (int32_t w = 1; w <= 52; ++w) F.N(QStringLiteral("D_%1").arg(w), semaines.Contient(w) ? 1 : 0);
      });
    }
    F.Terminer(*collection);
  }
  {  // 12. the courses' resources on the courses' weeks
    TFichierVelmara F = fichier();
    for (const uint32_t n : exportes) {
      const TypeCours& c = ABase.XiCours()->Lire(n);
      const TypeDomaine semaines = SemainesDuCours(c);
      for (const uint32_t l : ABase.XiRelationCours()->IdentsParCours(n)) {
        const TypeRelationCours& r = ABase.XiRelationCours()->Lire(l);
        // A resource that stands on none of the course's weeks is left out. The existence test
        // also protects the read of the resource's kind in the record below.
        if ((r.DomaineRelation * semaines).EstVide() || !ressources->ArticleExiste(r.NumeroRessource)) continue;
        F.Ligne([&] {
          F.N(QStringLiteral("IDENT"), r.Ident);
          F.N(QStringLiteral("RESSOURCE"), IdentDe(ressources, r.NumeroRessource));
          F.C(QStringLiteral("GENRE"), GenreVelmara(ressources->Lire(r.NumeroRessource).Genre));
          F.N(QStringLiteral("COURS"), c.Ident);
          F.C(QStringLiteral("NOMGROUPE"), QString());
          F.N(QStringLiteral("MATIERE"), IdentDe(ABase.XiMatiere(), c.NumeroMatiere));
        });
      }
    }
    F.Terminer(*collection);
  }
  {  // 13. holidays
    TFichierVelmara F = fichier();
    for (const uint32_t n : ABase.XiJourFerie()->Index(0)->TousLesNumeros()) {
      const TypeJourFerie& j = ABase.XiJourFerie()->Lire(n);
      F.Ligne([&] {
        F.N(QStringLiteral("IDENT"), j.Ident);
        F.D(QStringLiteral("DEBUT"), j.DateDebut);
        F.D(QStringLiteral("FIN"), j.DateFin);
      });
    }
    F.Terminer(*collection);
  }
  {  // 14. calendar constants
    TFichierVelmara F = fichier();
    // This file has a single record, written even without a time grid; its dates and open days
    // then come out as 0.
    F.Ligne([&] {
      F.D(QStringLiteral("PREMDATE"), premiere);
      F.D(QStringLiteral("DERDATE"), derniere);
      static const char* const cJours[7] = {"LUNDI", "MARDI", "MERCREDI", "JEUDI", "VENDREDI", "SAMEDI", "DIMANCHE"};
      // Open days are numbered from 1 for Monday, hence the j - 1 into a table that starts at 0.
      for (int32_t j = 1; j <= 7; ++j)
        F.N(QString::fromLatin1(cJours[j - 1]), temps && temps->JoursOuvres().EstUnJourOuvre(j) ? 1 : 0);
      F.N(QStringLiteral("PLACEPARJ"), grille.PlacesParJour);
      F.N(QStringLiteral("PLACEPARH"), grille.PlacesParHeure);
      if (demiPension) {
        F.N(QStringLiteral("DEBPENSION"), demiPension->GetDebut());
        F.N(QStringLiteral("FINPENSION"), demiPension->GetFin());
        // The limits are places of the day, so they fall on day 1 and give minutes since midnight:
        // with 4 places per hour and a start at 480, place 16 gives 480 + 16 * 15 = 720.
        F.N(QStringLiteral("DEBMNPENSI"), double(MinutesDePlace(grille, demiPension->GetDebut())));
        F.N(QStringLiteral("FINMNPENSI"), double(MinutesDePlace(grille, demiPension->GetFin())));
      }
      Ptr<IInformationApplication> information;
      // Finds the application's information if something registered it. Without it the product
      // name and the four version numbers are not set.
      TSingletonDictionnaireExtensions::TryGetParTypeInfo(information);
      if (information) {
        F.C(QStringLiteral("VERPROD"), information->NomProduit());
        const TypeVersion version(information->Version(), 4);
        static const char* const cNumeros[4] = {"VERVERS", "VERSOUS", "VERREAL", "VERSSRE"};
        for (std::size_t k = 0; k < 4; ++k) F.N(QString::fromLatin1(cNumeros[k]), version.Numeros[k]);
      }
      // This is the first day of the exported period, not the day on which the export runs.
      F.D(QStringLiteral("IMPDATE"), ADateDebut);
    });
    F.Terminer(*collection);
  }
  {  // 15. hour labels, one per place of the day
    TFichierVelmara F = fichier();
    // The number of hours in a day of the grid, used only to name the first rows: 40 places at 4
    // per hour make 10. The test avoids dividing by zero on an empty grid.
    const int32_t heures = grille.PlacesParHeure > 0 ? grille.PlacesParJour / grille.PlacesParHeure : 0;
    // No labels means no rows, though the file itself is still produced. The upper limit keeps p
    // within the places for which labels exist, even when the day has more.
    for (int32_t p = 0; libelles && p < std::min(grille.PlacesParJour, cNombrePlacesLibelleHeure); ++p) {
      F.Ligne([&] {
        constexpr auto D = TypePositionPlage::H_Debut;
        constexpr auto FN = TypePositionPlage::H_Fin;
        F.C(QStringLiteral("STRHEURDEB"), libelles->GetHoraire(D, p));
        F.N(QStringLiteral("ECRANDEB"), libelles->GetVisibleEcranZol(D, p) ? 1 : 0);
        F.N(QStringLiteral("IMPRDEB"), libelles->GetVisibleImpressionZol(D, p) ? 1 : 0);
        F.C(QStringLiteral("STRHEURFIN"), libelles->GetHoraire(FN, p));
        F.N(QStringLiteral("ECRANFIN"), libelles->GetVisibleEcranZol(FN, p) ? 1 : 0);
        F.N(QStringLiteral("IMPRFIN"), libelles->GetVisibleImpressionZol(FN, p) ? 1 : 0);
        // With 10 hours, rows 0 to 9 are named 1 to 10 and the following rows get a single space.
        F.C(QStringLiteral("NOMSEQ"), p < heures ? QString::number(p + 1) : QStringLiteral(" "));
        F.N(QStringLiteral("ECRANSEQ"), 0);
        F.N(QStringLiteral("IMPRSEQ"), 0);
        F.N(QStringLiteral("AFFICHSEQ"), 0);
      });
    }
    F.Terminer(*collection);
  }
  {  // 16. places
    TFichierVelmara F = fichier();
    // The table of places feeds two files: this one gives the country and label without an
    // identifier, the next one pairs the label with its IDENT.
    for (const uint32_t n : ABase.XiLieu()->Index(0)->TousLesNumeros()) {
      const TypeLieu& l = ABase.XiLieu()->Lire(n);
      F.Ligne([&] {
        F.N(QStringLiteral("NDEP"), 0);
        F.C(QStringLiteral("PAYS"), nomPays(l.NumeroPays));
        F.C(QStringLiteral("LIBELLE"), l.Libelle);
      });
    }
    F.Terminer(*collection);
  }
  // File 17, the towns. The IVILLE columns of the address files refer to its IDENT.
  simple(ABase.XiLieu(), QStringLiteral("LIBELLE"), [](const TypeLieu& r) { return r.Libelle; });
  {  // 18. countries
    TFichierVelmara F = fichier();
    for (const uint32_t n : ABase.XiPays()->Index(0)->TousLesNumeros()) {
      const TypePays& p = ABase.XiPays()->Lire(n);
      F.Ligne([&] {
        F.N(QStringLiteral("IDENT"), p.Ident);
        F.C(QStringLiteral("CODE"), p.Code);
        F.C(QStringLiteral("NOM"), p.Nom);
        F.C(QStringLiteral("NAT"), p.Nationalite);
      });
    }
    F.Terminer(*collection);
  }
  // Files 19 to 21, in this order: health insurers, insurance companies, and reasons for not
  // paying. The student file refers to all three.
  simple(ABase.XiMutuelle(), QStringLiteral("NOM"), [](const TypeMutuelle& r) { return r.Nom; });
  simple(ABase.XiAssurance(), QStringLiteral("NOM"), [](const TypeAssurance& r) { return r.Nom; });
  simple(ABase.XiMotifCotisation(), QStringLiteral("LIBELLE"), [](const TypeMotifCotisation& r) { return r.Nom; });
  // A student's links to resources, in article order of the resource.
  std::map<uint32_t, std::vector<TypeRelationRessourceEleve>> liensEleve;
  // Holds copies of the links grouped by student, since three files need them: the students, then
  // their groups and their classes.
  for (const uint32_t n : ABase.XiRelationRessourceEleve()->GetNumerosArticles()) {
    const TypeRelationRessourceEleve& l = ABase.XiRelationRessourceEleve()->Lire(n);
    liensEleve[l.NumeroEleve].push_back(l);
  }
  // Settles which group lands in IG1, IG2 and so on, and which class comes first when several fit.
  // Links of one student to the same resource have no set order among themselves.
  for (auto& [eleve, liens] : liensEleve)
    std::sort(liens.begin(), liens.end(),
              [](const auto& A, const auto& B) { return A.NumeroRessource < B.NumeroRessource; });
  const TDateTime dateFin = ADateFin;
  {  // 22. students
    TFichierVelmara F = fichier();
    for (const uint32_t n : ABase.XiEleve()->Index(0)->TousLesNumeros()) {
      const TypeEleve& e = ABase.XiEleve()->Lire(n);
      F.Ligne([&] {
        F.N(QStringLiteral("IDENT"), e.Ident);
        F.C(QStringLiteral("NOM"), e.Nom);
        F.C(QStringLiteral("PRENOM"), e.Prenom);
        F.C(QStringLiteral("NNA"), e.NumeroNational);
        F.D(QStringLiteral("DATEN"), e.InfoNaissance.Date);
        F.C(QStringLiteral("LIEUN"), libelleLieu(e.InfoNaissance.NumeroLieu));
        F.C(QStringLiteral("NAT"), nomPays(e.InfoNaissance.Nationalite));
        F.N(QStringLiteral("SEXE"), bool(e.InfoNaissance.Sexe) ? 1 : 0);
        F.N(QStringLiteral("RED"), bool(e.InfoAnnee.Redoublant) ? 1 : 0);
        F.C(QStringLiteral("MAIL"), e.Email);
        int32_t g = 0;
        bool classe = false;
        // The brackets add an empty list for a student without links, so the loop simply does
        // nothing and no class or group column is set.
        for (const TypeRelationRessourceEleve& l : liensEleve[n]) {
          // Whether the link covers the last day of the period; a date of 0 or less sets no limit.
          // With a period ending at 45100, a link left at 45000 is not present, and one without an
          // exit date is, provided it had begun by then.
          const bool present = (l.DateEntree <= 0 || l.DateEntree <= dateFin) &&
                               (l.DateSortie <= 0 || l.DateSortie >= dateFin);
          // Only the first class present at the end of the period is kept. Groups are written
          // without that test, so a group the student has left still takes a column.
          if (l.GenreRessource == TypeGenreRessource::Classe && present && !classe) {
            F.N(QStringLiteral("ICLASSE"), IdentDe(ressources, l.NumeroRessource));
            classe = true;
          } else if (l.GenreRessource == TypeGenreRessource::Groupe && g < nombreGroupes) {
            F.N(QStringLiteral("IG%1").arg(++g), IdentDe(ressources, l.NumeroRessource));
          }
        }
        adresse(F, e.Adresse, QStringLiteral("CODEPOST"));
        F.C(QStringLiteral("VILLE"), libelleLieu(e.Adresse.Ville));
        F.C(QStringLiteral("TELEPHON"), e.Telephone.Portable.Numero);
        F.N(QStringLiteral("SMSEnvoye"), bool(e.AvecReceptionSMS) ? 1 : 0);
        F.N(QStringLiteral("RED_0"), bool(e.InfoAnnee.Redoublant) ? 1 : 0);
        F.N(QStringLiteral("IMUTUELLE"), IdentDe(ABase.XiMutuelle(), e.NumeroMutuelle));
        F.N(QStringLiteral("IASSURANCE"), IdentDe(ABase.XiAssurance(), e.NumeroAssurance));
        F.N(QStringLiteral("IRAISONNCM"), IdentDe(ABase.XiMotifCotisation(), e.MotifCotisation));
        F.N(QStringLiteral("ICOTISMUT"), double(int(e.Cotisation)));
        F.C(QStringLiteral("NUMCONTRAT"), e.NumeroContrat);
        F.C(QStringLiteral("NUMEROSECU"), e.NumeroSecuriteS);
        F.C(QStringLiteral("CLESECU"), e.CleSecuriteS);
        F.N(QStringLiteral("ICIVILITE"), IdentDe(ABase.XiCivilite(), e.NumeroCivilite));
      });
    }
    F.Terminer(*collection);
  }
  // Files 23 and 24, the family situations and the professions, to which the responsibles below
  // refer.
  simple(ABase.XiSituation(), QStringLiteral("LIBL"), [](const TypeSituation& r) { return r.Libelle; });
  simple(ABase.XiProfession(), QStringLiteral("LIBL"), [](const TypeProfession& r) { return r.Libelle; });
  {  // 25. responsibles
    TFichierVelmara F = fichier();
    for (const uint32_t n : ABase.XiResponsable()->Index(0)->TousLesNumeros()) {
      const TypeResponsable& r = ABase.XiResponsable()->Lire(n);
      F.Ligne([&] {
        F.N(QStringLiteral("IDENT"), r.Ident);
        F.N(QStringLiteral("ICIVILIT"), IdentDe(ABase.XiCivilite(), r.NumeroCivilite));
        F.C(QStringLiteral("NOM"), r.Nom);
        F.C(QStringLiteral("PRENOMS"), r.Prenoms);
        // This layout has no VILLE column, so unlike for teachers and students only the town's
        // number is written.
        adresse(F, r.Adresse, QStringLiteral("CODEPOST"));
        F.C(QStringLiteral("EMAIL"), r.EMail);
        // One setting of the responsible drives both permissions, e-mail and post, so the two
        // columns are always equal.
        F.N(QStringLiteral("EMAILAUT"), bool(r.DestinataireEnvoiInfo) ? 1 : 0);
        F.N(QStringLiteral("COURRIEAUT"), bool(r.DestinataireEnvoiInfo) ? 1 : 0);
        F.C(QStringLiteral("TELEPHON"), r.TelephoneFixe);
        F.C(QStringLiteral("INDPORT"), r.TelephonePortable.Indicatif);
        F.C(QStringLiteral("PORTABLE"), r.TelephonePortable.Numero);
        F.C(QStringLiteral("TELBUR"), r.TelephoneBureau);
        F.N(QStringLiteral("SMSEnvoye"), bool(r.SMSAutorise) ? 1 : 0);
        F.N(QStringLiteral("SITUATION"), IdentDe(ABase.XiSituation(), r.NumeroSituation));
        F.N(QStringLiteral("PROFESSION"), IdentDe(ABase.XiProfession(), r.NumeroProfession));
      });
    }
    F.Terminer(*collection);
  }
  // File 26, the kinds of family tie. ILIEN1 and ILIEN2 in the next file refer to it.
  simple(ABase.XiLienParente(), QStringLiteral("LIBL"), [](const TypeLienParente& r) { return r.Libelle; });
  {  // 27. responsibles of each student
    std::map<uint32_t, std::vector<TypeRelationEleveResponsable>> parEleve;
    for (const uint32_t n : ABase.XiRelationEleveResponsable()->GetNumerosArticles()) {
      const auto& l = ABase.XiRelationEleveResponsable()->Lire(n);
      parEleve[l.NumeroEleve].push_back(l);
    }
    TFichierVelmara F = fichier();
    for (const uint32_t n : ABase.XiEleve()->Index(0)->TousLesNumeros()) {
      const auto liens = parEleve.find(n);
      // A student without a responsible has no record at all, rather than one filled with zeros.
      if (liens == parEleve.end()) continue;
      F.Ligne([&] {
        double resp[2] = {0, 0}, lien[2] = {0, 0};
        for (const auto& l : liens->second) {
          // Level 1 goes to the first pair of columns and any other level to the second. A later
          // link replaces an earlier one in the same pair: levels 1, 2 and 3 read in that order
          // leave 1 and 3.
          const int k = l.Niveau == 1 ? 0 : 1;
          resp[k] = IdentDe(ABase.XiResponsable(), l.NumeroResponsable);
          lien[k] = IdentDe(ABase.XiLienParente(), l.NumeroLienParente);
        }
        // One record stands for several links and takes the Ident of the first one read. The list
        // is never empty here, since an entry exists only once a link was added.
        F.N(QStringLiteral("IDENT"), liens->second.front().Ident);
        F.N(QStringLiteral("IRESP1"), resp[0]);
        F.N(QStringLiteral("ILIEN1"), lien[0]);
        F.N(QStringLiteral("IRESP2"), resp[1]);
        F.N(QStringLiteral("ILIEN2"), lien[1]);
        F.N(QStringLiteral("IELEVE"), IdentDe(ABase.XiEleve(), n));
      });
    }
    F.Terminer(*collection);
  }
  // Brings the dates into the school year, not into the exported period. For a year from 45000 to
  // 45300, no entry date gives 45000, an exit at 45120 stays, and an exit at 45400 or none gives
  // 45300.
  auto dansAnnee = [&](TFichierVelmara& F, const TypeRelationRessourceEleve& l) {
    F.D(QStringLiteral("DATEDEB"), l.DateEntree > premiere ? l.DateEntree : premiere);
    F.D(QStringLiteral("DATEFIN"), l.DateSortie > 0 && l.DateSortie <= derniere ? l.DateSortie : derniere);
  };
  // Groups come before classes because the last two layouts are in that order; swapping them would
  // set columns the current file does not have.
  for (const TypeGenreRessource genre : {TypeGenreRessource::Groupe, TypeGenreRessource::Classe}) {
    // 28, 29. the students' groups and classes, with their dates
    const bool groupe = genre == TypeGenreRessource::Groupe;
    TFichierVelmara F = fichier(
        {{QStringLiteral("IELEVE"), ExportVelmara_RS_DescIdentEleve()},
         {groupe ? QStringLiteral("IGROUPE") : QStringLiteral("ICLASSE"),
          groupe ? ExportVelmara_RS_DescIdentGroupe() : ExportVelmara_RS_DescIdentClasse()},
         {QStringLiteral("DATEDEB"), groupe ? ExportVelmara_RS_DescEntreeGroupe() : ExportVelmara_RS_DescEntreeClasse()},
         {QStringLiteral("DATEFIN"), groupe ? ExportVelmara_RS_DescSortieGroupe() : ExportVelmara_RS_DescSortieClasse()}});
    for (const uint32_t n : ABase.XiEleve()->Index(0)->TousLesNumeros())
      for (const TypeRelationRessourceEleve& l : liensEleve[n]) {
        // Each link of the kind gets its own record, present or past: a student who left a group
        // and came back has two, told apart by their dates.
        if (l.GenreRessource != genre) continue;
        F.Ligne([&] {
          F.N(QStringLiteral("IELEVE"), IdentDe(ABase.XiEleve(), n));
          F.N(groupe ? QStringLiteral("IGROUPE") : QStringLiteral("ICLASSE"), IdentDe(ressources, l.NumeroRessource));
          dansAnnee(F, l);
        });
      }
    F.Terminer(*collection);
  }
  return collection;
}

void EcrireFluxDansDossier(ICollectionFluxImportExport& ACollection, const QString& ADossier) {
  const QDir dossier(ADossier);
  auto enumerateur = ACollection.GetEnumerator();
  while (enumerateur->MoveNext()) {
    const Ptr<IFluxImportExport>& flux = enumerateur->Current();
    // Without a stream the file is still written, empty.
    TStream* stream = flux->GetFlux();
    QByteArray octets;
    if (stream) {
      octets.resize(qsizetype(stream->Size()));
      stream->Seek(0, TSeekOrigin::soBeginning);
      // The content is read completely before the folder is touched, so a short read raises while
      // the previous file is still under its own name.
      if (stream->Read(octets.data(), int32_t(octets.size())) != int32_t(octets.size()))
        throw EWriteError(flux->GetNom());
    }
    const QString nom = flux->GetNom();
    const QString chemin = dossier.filePath(nom);
    if (QFile::exists(chemin)) {
      const int32_t point = int32_t(nom.lastIndexOf(u'.'));
      // The extension is replaced, not added to: ZOL_ETAB.dbf is kept as ZOL_ETAB.bak, and a name
      // without a dot just gets .bak at its end.
      const QString bak = dossier.filePath((point < 0 ? nom : nom.left(point)) + QStringLiteral(".bak"));
      // QFile::rename does not overwrite, so the older backup has to go first. Only one earlier
      // version is kept, and a second export replaces it.
      if (QFile::exists(bak)) QFile::remove(bak);
      if (!QFile::rename(chemin, bak)) throw EWriteError(chemin);
    }
    // QSaveFile puts the content under the final name only at commit, so a failed write leaves no
    // partial file there. The previous version then remains as the .bak, and files already written
    // earlier in the loop stay.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size() || !fichier.commit())
      throw EWriteError(chemin);
  }
}

bool EcrireFichiersVelmara(TBaseXiKS& ABase, const QString& ADossier, const TEtatExportVelmara& AEtat) {
  try {
    // The whole collection is built before the first file is written, so a failure while reading
    // the base leaves the folder as it was. No simulation is opened here: AEtat and the base must
    // already be prepared by the caller.
    const Ptr<ICollectionFluxImportExport> collection = CreerFluxVelmara(ABase, AEtat);
    EcrireFluxDansDossier(*collection, ADossier);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

namespace {

// The transaction of the preparation: a simulation, rolled back whatever happens.
class TSimulationExport {
 public:
  explicit TSimulationExport(TBaseXiKS& ABase) { ABase.DebuterTransaction(true, FTransaction); }
  // Not copyable, because two copies would both roll back the same transaction.
  TSimulationExport(const TSimulationExport&) = delete;
  TSimulationExport& operator=(const TSimulationExport&) = delete;
  ~TSimulationExport() {
    // Nothing to undo when no transaction was handed over.
    if (!FTransaction) return;
    // A destructor must not let an exception out: during the unwinding of another one the program
    // would end.
    try {
      FTransaction->Rollback();
    } catch (const Exception&) {
      // The export is leaving with its own failure; the rollback undid what it could.
    }
  }

 private:
  Ptr<ITransactionBase> FTransaction;
};

// Prepares the courses inside a simulation of the base, then builds the
// files from the prepared base; nil when the writer refused.
Ptr<ICollectionFluxImportExport> PreparerEtConstruire(TBaseXiKS& ABase, TEtatExportVelmara& AEtat,
                                                      TListeGroupesEtCompositions& AListeGroupes) {
  // Has to be a named local: its destructor rolls the base back when the function returns, after
  // the collection has been built. The list of groups survives this, since it holds names and the
  // numbers of classes and parts that existed before.
  const TSimulationExport simulation(ABase);
  // Stands outside the try, so a failure of the preparation reaches the caller as an exception,
  // after the rollback. Only a database error while building the files becomes a null result.
  PreparerCoursExportes(ABase, AEtat, AListeGroupes);
  try {
    return CreerFluxVelmara(ABase, AEtat);
  } catch (const EDBError&) {
    return {};
  }
}

TypeDomaine ToutesLesSemaines() {
  TypeDomaine semaines;
  semaines.AjouterIntervalle(1, 52);
  return semaines;
}

}  // namespace

// Drops the time of day and brings the period into the school year. For a year from 45000 to
// 45300, the period 44000 to 45400 becomes the whole year.
void PeriodeExportVelmara(TBaseXiKS& ABase, TDateTime ADateDebut, TDateTime ADateFin, TEtatExportVelmara& AEtat) {
  ITempsGrille* temps = ABase.ParametresTemps();
  const double premiere = temps ? std::floor(double(temps->PremiereDate())) : 0.0;
  const double derniere = std::floor(double(DerniereDateAnnee(ABase)));
  double debut = std::floor(double(ADateDebut));
  // A start outside the year goes to its first day, even when it lies after the end; it is not
  // moved to the nearest limit.
  if (debut < premiere || debut > derniere) debut = premiere;
  double fin = std::floor(double(ADateFin));
  // Compared with the start already corrected: with a start of 45100 and an end of 45050 in that
  // same year, the end becomes 45300. DateDebut is thus never after DateFin as long as the year
  // itself is in order.
  if (fin > derniere || fin < debut) fin = derniere;
  AEtat.DateDebut = debut;
  AEtat.DateFin = fin;
}

bool ExporterVersVelmara(TBaseXiKS& ABase, const QString& ADossier, const TypeDomaine& ADomaine,
                         int32_t AGestionGroupe, TDateTime ADateDebut, TDateTime ADateFin,
                         TListeGroupesEtCompositions& AListeGroupes, bool& AConserverGroupes) {
  TEtatExportVelmara etat;
  PeriodeExportVelmara(ABase, ADateDebut, ADateFin, etat);
  etat.Semaines = ADomaine;
  // The caller's list may already hold groups from an earlier export, so only its growth shows
  // that this one made some.
  const std::size_t avant = AListeGroupes.size();
  // The simulation is over when this returns: the writing below works on files in memory and needs
  // nothing more from the base.
  const Ptr<ICollectionFluxImportExport> collection = PreparerEtConstruire(ABase, etat, AListeGroupes);
  bool ecrit = false;
  if (collection) {
    // A failed write is not passed on; ecrit stays false, which leads to the journal entry below
    // and to the result.
    try {
      EcrireFluxDansDossier(*collection, ADossier);
      ecrit = true;
    } catch (const Exception&) {
    }
  }
  // Nobody answers a question on the server: the groups are kept, as the
  // question's default answer says, and the journal says so.
  AConserverGroupes = AGestionGroupe != 1;
  // Only mode 0 is reported, and only if this export made a group. Mode 1 is the one value that
  // clears AConserverGroupes.
  if (AGestionGroupe == 0 && AListeGroupes.size() > avant)
    JournaliserTache(cCategorieExportVelmara, RS_PrioriteInfo(), ExportVelmara_RS_Titre(),
                     ExportVelmara_RS_GroupesConserves(), 1);
  // Reached both when the files could not be built and when they could not be written; the journal
  // entry is the same for the two.
  if (!ecrit)
    JournaliserTache(cCategorieExportVelmara, RS_PrioriteErreur(), ExportVelmara_RS_Titre(),
                     ExportVelmara_RS_ErreurGeneration(), 1);
  return ecrit;
}

bool ExporterVersVelmaraDepuis(TBaseXiKS& ABase, const QString& ADossier, int32_t AGestionGroupe,
                               TListeGroupesEtCompositions& AListeGroupes, TDateTime ADateDebut) {
  // Receives the answer about keeping the groups, which this shorter form does not hand to its
  // caller.
  bool conserver = false;
  return ExporterVersVelmara(ABase, ADossier, ToutesLesSemaines(), AGestionGroupe, ADateDebut,
                             DerniereDateAnnee(ABase), AListeGroupes, conserver);
}

Ptr<ICollectionFluxImportExport> ConstruireFluxVelmara(TBaseXiKS& ABase, TListeGroupesEtCompositions& AListeGroupes,
                                                       TDateTime ADateDebut) {
  // Same period and weeks as ExporterVersVelmaraDepuis, but nothing is written to disk or to the
  // journal. The caller gets the files in memory, or null after a database error while building
  // them.
  TEtatExportVelmara etat;
  PeriodeExportVelmara(ABase, ADateDebut, DerniereDateAnnee(ABase), etat);
  etat.Semaines = ToutesLesSemaines();
  return PreparerEtConstruire(ABase, etat, AListeGroupes);
}

}  // namespace ks
