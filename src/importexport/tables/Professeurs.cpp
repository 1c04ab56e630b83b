/*
 * Carries teacher records to and from tabular files. One static table of rows describes the
 * columns for both directions, and export and import each replace its grouped rows by detailed
 * ones. On export, InitialiserExport builds the list of teachers, then ProchainTupleExport walks
 * it with two shared counters and has the declared fields refilled when a new teacher starts. On
 * import, ValiderTuple finds or creates the teacher of a line, then transfers the record, the
 * subjects, the coordinations and the hourly costs in that order. The fields must be declared
 * before these steps, since they work through the field pointers DeclarerChamps keeps.
 */
#include "importexport/tables/Professeurs.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/ChampsListes.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/tables/AppelProtege.h"
#include "importexport/tables/ChampsExportKS.h"
#include "importexport/tables/ChampsImportKS.h"
#include "importexport/tables/ChampsImportMatieres.h"
#include "importexport/tables/ReferencesImport.h"
#include "importexport/tables/RessourcesImport.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/calendrier/Duree.h"
#include "model/interfaces/ServiceKS_Classe.h"
#include "model/interfaces/ServiceKS_CoutHoraire.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_RelationCoutProfesseur.h"
#include "model/tables/TableKS_RelationProfesseurDiplome.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// Each line yields a resource named Professeurs_RS_ plus its second argument, which is called to
// obtain the text. PromotionInexistante must keep its %s, because VerifierCoordinations formats
// the promotion's name into it.
KS_CHAINE_RESSOURCE(Professeurs, LibNUMERO, "N° d'enseignant")
KS_CHAINE_RESSOURCE(Professeurs, LibUID, "UID-Identifiant")
KS_CHAINE_RESSOURCE(Professeurs, LibNEWUID, "Nouvel UID-Identifiant")
KS_CHAINE_RESSOURCE(Professeurs, LibCAS, "Identifiant CAS")
KS_CHAINE_RESSOURCE(Professeurs, LibNEWCAS, "Nouvel identifiant CAS")
KS_CHAINE_RESSOURCE(Professeurs, LibIDCnX, "Identifiant de connexion")
KS_CHAINE_RESSOURCE(Professeurs, LibMDP, "Mot de passe")
KS_CHAINE_RESSOURCE(Professeurs, LibCODE, "Code")
KS_CHAINE_RESSOURCE(Professeurs, LibCIVILITE, "Civilité")
KS_CHAINE_RESSOURCE(Professeurs, LibNOM, "Nom")
KS_CHAINE_RESSOURCE(Professeurs, LibPRENOM, "Prénom")
KS_CHAINE_RESSOURCE(Professeurs, LibNOMJEUNEFILLE, "Nom de jeune fille")
KS_CHAINE_RESSOURCE(Professeurs, LibDATENAIS, "Né(e) le")
KS_CHAINE_RESSOURCE(Professeurs, LibLieuNais, "Lieu naissance")
KS_CHAINE_RESSOURCE(Professeurs, LibCodeFISC, "Code fiscal")
KS_CHAINE_RESSOURCE(Professeurs, LibProfil, "Profil d'autorisation")
KS_CHAINE_RESSOURCE(Professeurs, LibCoordPeda, "Coordinateur pédagogique")
KS_CHAINE_RESSOURCE(Professeurs, LibADRESSE1, "Adresse 1")
KS_CHAINE_RESSOURCE(Professeurs, LibADRESSE2, "Adresse 2")
KS_CHAINE_RESSOURCE(Professeurs, LibADRESSE3, "Adresse 3")
KS_CHAINE_RESSOURCE(Professeurs, LibADRESSE4, "Adresse 4")
KS_CHAINE_RESSOURCE(Professeurs, LibCODEPOSTAL, "Code postal")
KS_CHAINE_RESSOURCE(Professeurs, LibVILLE, "Ville")
KS_CHAINE_RESSOURCE(Professeurs, LibPROVINCE, "Province")
KS_CHAINE_RESSOURCE(Professeurs, LibPAYS, "Pays")
KS_CHAINE_RESSOURCE(Professeurs, LibTEL, "Téléphone fixe")
KS_CHAINE_RESSOURCE(Professeurs, LibINDICATIF, "Indicatif tél portable")
KS_CHAINE_RESSOURCE(Professeurs, LibPORTABLE, "Téléphone portable")
KS_CHAINE_RESSOURCE(Professeurs, LibINDICTEL, "Téléphone portable avec indicatif")
KS_CHAINE_RESSOURCE(Professeurs, LibTELBuro, "Téléphone du bureau")
KS_CHAINE_RESSOURCE(Professeurs, LibAvecSMS, "Accepte les SMS")
KS_CHAINE_RESSOURCE(Professeurs, LibEMAIL, "Adresse e-mail")
KS_CHAINE_RESSOURCE(Professeurs, LibFAMILLES, "Famille")
KS_CHAINE_RESSOURCE(Professeurs, LibAPPORT, "Apport")
KS_CHAINE_RESSOURCE(Professeurs, LibMHJ, "Maxi Heures par jour")
KS_CHAINE_RESSOURCE(Professeurs, LibMHH, "Maxi Heures Hebdomadaire")
KS_CHAINE_RESSOURCE(Professeurs, LibMATIERE, "Matière")
KS_CHAINE_RESSOURCE(Professeurs, LibDiplomes, "Promotion")
KS_CHAINE_RESSOURCE(Professeurs, LibCHDefo, "Défaut")
KS_CHAINE_RESSOURCE(Professeurs, LibCHPromo, "Promotions")
KS_CHAINE_RESSOURCE(Professeurs, LibCHCout, "Coût")
KS_CHAINE_RESSOURCE(Professeurs, LibCAnnuel, "Coût annuel")
KS_CHAINE_RESSOURCE(Professeurs, LibCPeriode, "Coût de la période")
KS_CHAINE_RESSOURCE(Professeurs, LibANTAUX, "Occupation : Taux")
KS_CHAINE_RESSOURCE(Professeurs, LibANDUREE, "Occupation : Durée de cours")
KS_CHAINE_RESSOURCE(Professeurs, LibANVOL, "Occupation : Volume horaire")
KS_CHAINE_RESSOURCE(Professeurs, LibTOTAL, "Total")
KS_CHAINE_RESSOURCE(Professeurs, LibPOND, "Pondération")
KS_CHAINE_RESSOURCE(Professeurs, LibECART, "Ecart")
KS_CHAINE_RESSOURCE(Professeurs, LibPERTAUX, "Occ. période : Taux")
KS_CHAINE_RESSOURCE(Professeurs, LibPERDUREE, "Occ. période : Durée")
KS_CHAINE_RESSOURCE(Professeurs, LibPERVOL, "Occ. période : Volume")
KS_CHAINE_RESSOURCE(Professeurs, LibT1PERIODE, "T1")
KS_CHAINE_RESSOURCE(Professeurs, LibT2PERIODE, "T2")
KS_CHAINE_RESSOURCE(Professeurs, LibT2REALPER, "T2 réalisé")
KS_CHAINE_RESSOURCE(Professeurs, LibT3REALPER, "T3 réalisé")
KS_CHAINE_RESSOURCE(Professeurs, CatCoordonnees, "Coordonnées")
KS_CHAINE_RESSOURCE(Professeurs, CatCoutHoraire, "Coût horaire")
KS_CHAINE_RESSOURCE(Professeurs, SeulesLesPromotions, "Seules les promotions ont un coordinateur pédagogique")
KS_CHAINE_RESSOURCE(Professeurs, PromotionInexistante, "La promotion %s n'existe pas")

namespace {

using G = TypeGenreRessource;

// A row holds a pointer to its label resource, not the text, so the label is fetched when
// VueChampsProfesseurs runs and not during static initialisation.
struct TLigneVueProfesseur {
  const char* NomRef;
  const TChaineRessource* Libelle;  // nil: the row without label
  int32_t Largeur;
};
// The order here is the order of the view. PROF, MATIERE, Diplomes and CoutH are also roots handed
// to the replacement calls, and the computed rows are found by name, so renaming a row means
// changing those places too. The widths of the three CH rows are repeated in
// TChampExportCoutHoraire and have to stay in step.
const TLigneVueProfesseur cVueProfesseurs[] = {
    {"NUMERO", &Professeurs_RS_LibNUMERO, 10},
    {"PROF", nullptr, 0},
    {"UID", &Professeurs_RS_LibUID, 80},
    {"NEW_UID", &Professeurs_RS_LibNEWUID, 80},
    {"CAS", &Professeurs_RS_LibCAS, 80},
    {"NEW_CAS", &Professeurs_RS_LibNEWCAS, 80},
    {"IDCnX", &Professeurs_RS_LibIDCnX, 80},
    {"MDP", &Professeurs_RS_LibMDP, 50},
    {"CODE", &Professeurs_RS_LibCODE, 16},
    {"CIVILITE", &Professeurs_RS_LibCIVILITE, 25},
    {"NOM", &Professeurs_RS_LibNOM, 50},
    {"PRENOM", &Professeurs_RS_LibPRENOM, 30},
    {"NOMJEUNEFILLE", &Professeurs_RS_LibNOMJEUNEFILLE, 50},
    {"DATENAIS", &Professeurs_RS_LibDATENAIS, 10},
    {"LieuNais", &Professeurs_RS_LibLieuNais, 30},
    {"CodeFISC", &Professeurs_RS_LibCodeFISC, 16},
    {"Profil", &Professeurs_RS_LibProfil, 30},
    {"CoordPeda", &Professeurs_RS_LibCoordPeda, 255},
    {"ADRESSE1", &Professeurs_RS_LibADRESSE1, 60},
    {"ADRESSE2", &Professeurs_RS_LibADRESSE2, 60},
    {"ADRESSE3", &Professeurs_RS_LibADRESSE3, 60},
    {"ADRESSE4", &Professeurs_RS_LibADRESSE4, 60},
    {"CODEPOSTAL", &Professeurs_RS_LibCODEPOSTAL, 8},
    {"VILLE", &Professeurs_RS_LibVILLE, 30},
    {"PROVINCE", &Professeurs_RS_LibPROVINCE, 30},
    {"PAYS", &Professeurs_RS_LibPAYS, 30},
    {"TEL", &Professeurs_RS_LibTEL, 20},
    {"INDICATIF", &Professeurs_RS_LibINDICATIF, 20},
    {"PORTABLE", &Professeurs_RS_LibPORTABLE, 20},
    {"INDICTEL", &Professeurs_RS_LibINDICTEL, 20},
    {"TELBuro", &Professeurs_RS_LibTELBuro, 20},
    {"AvecSMS", &Professeurs_RS_LibAvecSMS, 6},
    {"EMAIL", &Professeurs_RS_LibEMAIL, 100},
    {"FAMILLES", &Professeurs_RS_LibFAMILLES, 255},
    {"APPORT", &Professeurs_RS_LibAPPORT, 8},
    {"MHJ", &Professeurs_RS_LibMHJ, 8},
    {"MHH", &Professeurs_RS_LibMHH, 8},
    {"MATIERE", &Professeurs_RS_LibMATIERE, 0},
    {"Diplomes", &Professeurs_RS_LibDiplomes, 0},
    {"CoutH", nullptr, 0},
    {"CHDefo", &Professeurs_RS_LibCHDefo, 8},
    {"CHPromo", &Professeurs_RS_LibCHPromo, 255},
    {"CHCout", &Professeurs_RS_LibCHCout, 255},
    {"CAnnuel", &Professeurs_RS_LibCAnnuel, 10},
    {"CPeriode", &Professeurs_RS_LibCPeriode, 10},
    {"AN_TAUX", &Professeurs_RS_LibANTAUX, 8},
    {"AN_DUREE", &Professeurs_RS_LibANDUREE, 8},
    {"AN_VOL", &Professeurs_RS_LibANVOL, 16},
    {"TOTAL", &Professeurs_RS_LibTOTAL, 8},
    {"POND", &Professeurs_RS_LibPOND, 8},
    {"ECART", &Professeurs_RS_LibECART, 8},
    {"PER_TAUX", &Professeurs_RS_LibPERTAUX, 8},
    {"PER_DUREE", &Professeurs_RS_LibPERDUREE, 8},
    {"PER_VOL", &Professeurs_RS_LibPERVOL, 16},
    {"T1PERIODE", &Professeurs_RS_LibT1PERIODE, 8},
    {"T2PERIODE", &Professeurs_RS_LibT2PERIODE, 8},
    {"T2REALPER", &Professeurs_RS_LibT2REALPER, 8},
    {"T3REALPER", &Professeurs_RS_LibT3REALPER, 8},
};

// Serves both as the name of the row to replace in the view and as the name of the subject field,
// in export and import alike, so the two uses cannot drift apart.
const QString kProfMatiere = QStringLiteral("MATIERE");
// Passed to the view replacement of both directions and to the import field itself, which keeps
// the subject columns named alike everywhere.
const QString kProfSuffixeMatiere = QStringLiteral("_MAT");
// The entity name under which teacher creations and modifications are counted and reserved changes
// are journaled.
const QString kProfEntite = QStringLiteral("Professeur");

// The rows an automatic export cannot choose (computed over the timetable).
bool RangeeCalculeeProfesseur(const QString& ANomRef) {
  // Built once, at the first call. The search is case-sensitive, so the names must be spelt
  // exactly as in cVueProfesseurs: "TOTAL" is found, "Total" would not be.
  static const QStringList cCalculees = {"AN_TAUX", "AN_DUREE", "AN_VOL",  "PER_TAUX", "PER_DUREE", "PER_VOL",
                                         "CAnnuel", "CPeriode", "TOTAL",   "POND",     "ECART"};
  return cCalculees.contains(ANomRef);
}

// The name a cost pair shows for a promotion, TD or option (" - " between
// the parts); empty for 0 or a resource that is gone.
QString NomPromotionCoutProfesseur(TBaseXiKS& ABase, uint32_t ARessource) {
  TXiRessource& ressources = *ABase.XiRessource();
  // Testing for 0 and for existence first means Lire is reached only with a row that is there. The
  // 0 case is a normal one: it is the cost entry tied to no promotion.
  if (ARessource == 0 || !ressources.ArticleExiste(ARessource)) return {};
  const TypeRessource r = ressources.Lire(ARessource);
  // Genres other than TD and option are shown by their own name, with no partition looked up.
  if (r.Genre != G::TD && r.Genre != G::Option) return r.Nom;
  const uint32_t partition = ABase.XiRelationRessourcePartition()->NumeroPartitionDeRessource(ARessource);
  QStringList parties;
  TXiPartition& partitions = *ABase.XiPartition();
  // With a partition "P" of class "3A", a TD "G1" gives "P - 3A - G1" and an option "G1" gives "3A
  // - G1". When the partition is missing both give just "G1", and a missing class simply drops its
  // part.
  if (partition && partitions.ArticleExiste(partition)) {
    const TypePartition p = partitions.Lire(partition);
    if (r.Genre == G::TD) parties.append(p.Nom);
    if (ressources.ArticleExiste(p.NumeroClasse)) parties.append(ressources.Lire(p.NumeroClasse).Nom);
  }
  parties.append(r.Nom);
  return parties.join(QStringLiteral(" - "));
}

// The fixed text of a cost with two decimals.
QString TexteCoutProfesseur(double AValeur, const TFormatSettings& AReglages) {
  // Asks for 15 significant digits and two decimals: 12.5 becomes "12,50" when the settings'
  // decimal separator is a comma. The settings are a parameter because list items and single
  // values may need different separators.
  return FloatToStrF(AValeur, TFloatFormat::ffFixed, 15, 2, AReglages);
}

}  // namespace

// Turns the static table into the view that export and import both start from. A row without label
// gets an empty text, and the rows keep the table's order.
std::vector<TypeViewImportExportChamp> VueChampsProfesseurs() {
  std::vector<TypeViewImportExportChamp> vue;
  vue.reserve(std::size(cVueProfesseurs));
  for (const TLigneVueProfesseur& ligne : cVueProfesseurs)
    vue.push_back({QString::fromLatin1(ligne.NomRef), ligne.Libelle ? (*ligne.Libelle)() : QString(), ligne.Largeur});
  return vue;
}

// Pairs row names with the heading they are grouped under. The names must match those of
// cVueProfesseurs, and rows not named here get no entry in the result.
std::vector<TypeViewImportExportChampCategorie> CategoriesProfesseurs() {
  std::vector<TypeViewImportExportChampCategorie> categories;
  for (const char* nom : {"ADRESSE1", "ADRESSE2", "ADRESSE3", "ADRESSE4", "CODEPOSTAL", "VILLE", "PROVINCE", "PAYS",
                          "EMAIL", "TEL", "INDICATIF", "PORTABLE", "INDICTEL", "TELBuro", "AvecSMS"})
    categories.push_back({QString::fromLatin1(nom), &Professeurs_RS_CatCoordonnees});
  for (const char* nom : {"CHDefo", "CHPromo", "CHCout"})
    categories.push_back({QString::fromLatin1(nom), &Professeurs_RS_CatCoutHoraire});
  return categories;
}

// ---------------------------------------------------------------------------
// The teacher-promotion relation

KS_CLASSE_DEFINIE(TRelationProfesseurDiplome)

TCardinalDynArray TRelationProfesseurDiplome::ListeDiplome(TBaseXiKS& ABase, uint32_t AProfesseur) {
  // The key carries the teacher alone; each row the index returns is then read for its promotion
  // number. The result follows the index's order and is empty for a teacher without a relation.
  TXiRelationProfesseurDiplome& relations = *ABase.XiRelationProfesseurDiplome();
  TypeRelationProfesseurDiplome cle;
  cle.NumeroProfesseur = AProfesseur;
  TCardinalDynArray diplomes;
  for (const uint32_t ligne : relations.IndexProfesseurDiplome()->Numeros(cle, 1))
    diplomes.push_back(relations.Lire(ligne).NumeroDiplome);
  return diplomes;
}

// The reverse of ListeDiplome: it starts from the promotion and answers with teachers, through the
// table's own lookup.
TCardinalDynArray TRelationProfesseurDiplome::ListeProfesseur(TBaseXiKS& ABase, uint32_t APromotion) {
  return ABase.XiRelationProfesseurDiplome()->NumerosProfesseursDeDiplome(APromotion);
}

// Returns the number of the relation row itself, not that of the teacher or the promotion.
uint32_t TRelationProfesseurDiplome::GetNumeroRelationProfesseurDiplome(TBaseXiKS& ABase, uint32_t AProfesseur,
                                                                      uint32_t APromotion) {
  return ABase.XiRelationProfesseurDiplome()->NumeroParProfesseurEtDiplome(AProfesseur, APromotion);
}

// ---------------------------------------------------------------------------
// The hourly costs

KS_CLASSE_DEFINIE(TChampExportCoutHoraire)

TChampExportCoutHoraire::TChampExportCoutHoraire(const QString& ANom)
    : TChampExportRessources(ANom, TypeEnsembleChampsRessource{}) {
  // AddSousChamp takes ownership of the new field and returns it under its base type, hence the
  // cast. The member is a plain pointer that stays usable as long as this parent keeps the field.
  FDefaut = static_cast<TChampExportString*>(
      AddSousChamp(std::make_unique<TChampExportString>(QStringLiteral("CHDefo"), QStringLiteral("CH_DEFAUT"), false)));
  // This list and the cost list below are parallel: item i of one belongs to item i of the other.
  // Whatever fills them must append to both.
  FPromotions = static_cast<TChampExportListeSimple*>(AddSousChamp(
      std::make_unique<TChampExportListeSimple>(QStringLiteral("CHPromo"), QStringLiteral("CH_PROMO"), false)));
  FCouts = static_cast<TChampExportListeSimple*>(AddSousChamp(
      std::make_unique<TChampExportListeSimple>(QStringLiteral("CHCout"), QStringLiteral("CH_COUT"), false)));
}

// Puts the three cost rows in place of the row named ARacine and leaves the joining to Remplacer.
// No suffix is given, so the names used are those the sub-fields are declared with.
std::vector<TypeViewImportExportChamp> TChampExportCoutHoraire::RemplacerRacineListeViewChamps(
    const QString& ARacine, std::span<const TypeViewImportExportChamp> ATable) {
  const TypeViewImportExportChamp lignes[] = {
      {QStringLiteral("CHDefo"), Professeurs_RS_LibCHDefo(), 8},
      {QStringLiteral("CHPromo"), Professeurs_RS_LibCHPromo(), 255},
      {QStringLiteral("CHCout"), Professeurs_RS_LibCHCout(), 255},
  };
  return Remplacer(ARacine, QString(), ATable, lignes);
}

// Collects the promotions that concern the teacher, groups them by the cost that applies, then
// writes the two parallel lists cost by cost. Promotions without a cost of their own are shown
// with the teacher's default one.
void TChampExportCoutHoraire::SetValeursPourLeProf(TBaseXiKS& ABase, uint32_t AProfesseur,
                                                   const TOptionsFormatImportExport& AFormat) {
  SetVal(int32_t(AProfesseur));
  // The field object is reused from one teacher to the next and the lists below are only appended
  // to. The clearing comes before the existence test so that it also happens for a teacher that is
  // gone.
  Effacer();
  TXiRessource& ressources = *ABase.XiRessource();
  if (!ressources.ArticleExiste(AProfesseur)) return;
  const TypeRessource prof = ressources.Lire(AProfesseur);
  TXiCoutHoraire& couts = *ABase.XiCoutHoraire();
  // Holds only when the teacher refers to a cost and that cost row still exists, so the read
  // further down cannot meet a missing row.
  const bool avecDefaut = prof.CoutHoraire && couts.ArticleExiste(prof.CoutHoraire);
  // The costs go through a copy of the settings whose decimal separator is
  // not the list separator: nothing shared changes.
  TFormatSettings reglages = TChampImportExport::FormatSettings();
  // If both separators are a comma, the copy takes a point, and 12.5 is written "12.50" instead of
  // a "12,50" that would read as two items. If both are some other character, such as a semicolon,
  // the copy takes a comma.
  if (reglages.DecimalSeparator == AFormat.SeparateurListe())
    reglages.DecimalSeparator = AFormat.SeparateurListe() == u',' ? u'.' : u',';
  // The default cost is a single value, not a list item, so it keeps the ordinary decimal
  // separator and does not use the adjusted copy.
  if (avecDefaut) FDefaut->SetVal(TexteCoutProfesseur(couts.Lire(prof.CoutHoraire).Valeur, TChampImportExport::FormatSettings()));

  TXiRelationCoutProfesseur& relations = *ABase.XiRelationCoutProfesseur();
  // Starts with entry 0, the cost that names no promotion and whose text is empty. A set is used
  // because the two sources below can give the same promotion twice; it also puts the entries in
  // ascending number order.
  std::set<uint32_t> entrees{0};
  for (const uint32_t p : ABase.Requetes().Professeurs->ListeClassesTDOptionsDeProfesseur(AProfesseur, true))
    entrees.insert(p);
  // Adds the promotions that have a cost relation with the teacher, even when the request above
  // did not return them.
  for (const uint32_t p : relations.NumerosPromotionsDeProfesseur(AProfesseur)) entrees.insert(p);
  // cost row -> entries, in the entries' order
  std::map<uint32_t, std::vector<uint32_t>> parCout;
  for (const uint32_t entree : entrees) {
    const uint32_t relation = relations.IdentParProfesseurEtPromotion(AProfesseur, entree);
    // A relation's own cost wins; without one the entry falls back on the teacher's default. Entry
    // 0 goes through the same choice. If there is no default either, the entry is grouped under 0.
    const uint32_t cout = relation ? relations.Lire(relation).NumeroCout : prof.CoutHoraire;
    parCout[cout].push_back(entree);
  }
  // the costs in the hourly-cost table's order (by value)
  for (const uint32_t cout : couts.IndexValeur()->TousLesNumeros()) {
    // Costs nobody in parCout uses are skipped. Conversely, entries grouped under a number that
    // the cost table does not return, such as 0 for no cost, are never reached and so are not
    // written.
    const auto trouve = parCout.find(cout);
    if (trouve == parCout.end()) continue;
    const QString valeur = TexteCoutProfesseur(couts.Lire(cout).Valeur, reglages);
    // Example: entries 0, 12 and 15, a default cost in row 4 worth 10, and a relation giving 15
    // the cost in row 7 worth 20. Row 4 holds 0 and 12, row 7 holds 15, so the costs are 10.00,
    // 10.00, 20.00 and the promotions an empty item, the name of 12, the name of 15. The empty
    // item must be appended too, or the lists would shift against each other.
    for (const uint32_t entree : trouve->second) {
      FCouts->Val().Append(valeur);
      FPromotions->Val().Append(NomPromotionCoutProfesseur(ABase, entree));
    }
  }
}

// ---------------------------------------------------------------------------
// Export

KS_CLASSE_DEFINIE(TExportProfesseur)

std::vector<TypeViewImportExportChamp> TExportProfesseur::ConstruireListeViewChamps(bool AAutomatique) {
  std::vector<TypeViewImportExportChamp> vue = VueChampsProfesseurs();
  // The computed rows are blanked in place, not erased, so the other rows keep their positions.
  // RemplirChamps agrees with this by leaving the occupancy fields alone in an automatic export.
  if (AAutomatique)
    for (TypeViewImportExportChamp& ligne : vue)
      if (RangeeCalculeeProfesseur(ligne.NomRef)) ligne = TypeViewImportExportChamp{};
  // Each replacement works on the view returned by the one before. Teachers and promotions go
  // through the same resource function and are told apart by their root and their suffix.
  vue = TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("PROF"), QStringLiteral("_ENS"), vue);
  vue = TChampExportMatieres::RemplacerRacineListeViewChamps(kProfMatiere, kProfSuffixeMatiere, vue);
  vue = TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Diplomes"), QStringLiteral("_DIP"), vue);
  return TChampExportCoutHoraire::RemplacerRacineListeViewChamps(QStringLiteral("CoutH"), vue);
}

// Gives no reference name whatever the column, and also empties a list that arrived with content.
void TExportProfesseur::GetNomRefChampsParNomColonneAffichage(const QString&, QStringList& ANomsRef) {
  ANomsRef.clear();
}

// Creates the export fields and keeps pointers to those that RemplirChamps and ProchainTupleExport
// use. It must have run before either of them, as they follow these pointers without testing them.
void TExportProfesseur::DeclarerChamps() {
  TExportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  using C = TypeChampsRessource;
  // Takes the path first and the column heading second, the order in which TChampExportString
  // wants them.
  const auto chaine = [this](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportString>(QString::fromLatin1(AChemin), QString::fromLatin1(AColonne), false));
  };
  // Keeps the same argument order as the previous helper although TChampExportDureeKS wants the
  // heading before the path. The other KS fields declared directly below also take the heading
  // first, so check the order when adding one.
  const auto duree = [&](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportDureeKS>(base, false, QString::fromLatin1(AColonne), QString::fromLatin1(AChemin)));
  };
  FNumero = chaine("NUMERO", "NUMERO");
  // The set chooses which parts of the teacher are offered as sub-fields; the code part is
  // included, which is why there is no separate CODE field in this list.
  FProf = Declarer(std::make_unique<TChampExportEnseignants>(
      QStringLiteral("PROF"),
      TypeEnsembleChampsRessource{C::tresCivilite, C::tresNom, C::tresPrenom, C::tresUID, C::tresCAS, C::tresCode}));
  FNomJF = chaine("NOMJEUNEFILLE", "NOMJF");
  FEmail = chaine("EMAIL", "EMAIL");
  FDateNais = Declarer(std::make_unique<TChampExportDate>(QStringLiteral("DATENAIS"), QStringLiteral("DATEDENAIS"), false));
  FLieuNais = chaine("LieuNais", "LIEUNAISS");
  FCodeFisc = chaine("CodeFISC", "CODEFISC");
  FProfil = chaine("Profil", "AUTORISAT.");
  FCoordPeda = Declarer(
      std::make_unique<TChampExportListeSimple>(QStringLiteral("CoordPeda"), QStringLiteral("COORDPEDA"), false));
  const char* adresses[] = {"ADRESSE1", "ADRESSE2", "ADRESSE3", "ADRESSE4"};
  for (int i = 0; i < 4; ++i) FAdresse[i] = chaine(adresses[i], adresses[i]);
  FCodePostal = chaine("CODEPOSTAL", "CP");
  FVille = chaine("VILLE", "VILLE");
  FProvince = Declarer(
      std::make_unique<TChampExportProvinceKS>(base, false, QStringLiteral("PROVINCE"), QStringLiteral("PROVINCE")));
  FPays = chaine("PAYS", "PAYS");
  FFixe = chaine("TEL", "FIXE");
  // Two fields show the same mobile number: this one is filled without the dialling code, the next
  // one with it, through the flag RemplirChamps passes to SetValeur.
  FPortable = Declarer(
      std::make_unique<TChampExportPortableKS>(base, false, QStringLiteral("PORTABLE"), QStringLiteral("PORTABLE")));
  FPortIndic = Declarer(
      std::make_unique<TChampExportPortableKS>(base, false, QStringLiteral("PORTINDIC"), QStringLiteral("INDICTEL")));
  FTelBuro = chaine("TELBuro", "TELBUREAU");
  FSMS = Declarer(std::make_unique<TChampExportBoolean>(QStringLiteral("AvecSMS"), QStringLiteral("SMS"), false));
  FIdCnx = chaine("IDCnX", "IDCNX");
  FFamilles = Declarer(std::make_unique<TChampExportFamillesKS>(base, true, TypeGenreFamilles::GF_Professeurs,
                                                                QStringLiteral("FAMILLE"), QStringLiteral("FAMILLES")));
  FApport = duree("APPORT", "APPORT");
  FMHJ = duree("MHJ", "MHJ");
  FMHH = duree("MHH", "MHH");
  FMatieres = Declarer(std::make_unique<TChampExportMatieres>(kProfMatiere));
  FDiplomes = Declarer(std::make_unique<TChampExportPromotions>(QStringLiteral("Diplomes")));
  FCoutH = Declarer(std::make_unique<TChampExportCoutHoraire>(QStringLiteral("CoutH")));
  Declarer(std::make_unique<TChampExportCoutKS>(base, false, QStringLiteral("COUT_AN"), QStringLiteral("CAnnuel")));
  Declarer(std::make_unique<TChampExportCoutKS>(base, false, QStringLiteral("COUT_PER"), QStringLiteral("CPeriode")));
  duree("TOTAL", "TOTAL");
  duree("POND", "POND");
  duree("ECART", "ECART");
  // Each pair is a path and a heading. The position in the array matters: RemplirChamps passes the
  // same index 0, 1 or 2 to SetValeur to ask for rate, duration or volume, so the rows cannot be
  // reordered alone.
  const char* annuelles[][2] = {{"AN_TAUX", "OCCTAUX"}, {"AN_DUREE", "OCCDUREE"}, {"AN_VOL", "OCCVOL"}};
  const char* periodes[][2] = {{"PER_TAUX", "OCCPETAUX"}, {"PER_DUREE", "OCCPEDUREE"}, {"PER_VOL", "OCCPEVOL"}};
  for (int i = 0; i < 3; ++i) {
    FAnnuelle[i] = Declarer(std::make_unique<TChampExportOccAnnuelleKS>(
        base, false, QString::fromLatin1(annuelles[i][1]), QString::fromLatin1(annuelles[i][0])));
    FPeriode[i] = Declarer(std::make_unique<TChampExportOccPeriodeKS>(
        base, false, QString::fromLatin1(periodes[i][1]), QString::fromLatin1(periodes[i][0])));
  }
}

// Puts the walk back to its start and must run before the first ProchainTupleExport, which relies
// on the counters and the list set here.
void TExportProfesseur::InitialiserExport(TCibleExport&) {
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  // The teacher counter starts at 0, before the first one, because ProchainTupleExport advances it
  // before reading and counts teachers from 1.
  FCptData = 0;
  FCptSsLigne = 1;
  FListeProfs.clear();
  if (FSurExportAutomatique) {
    // Only the genre is set in the key, so the index returns the teachers among all resources, in
    // its own order of name, first name and code.
    TypeRessource cle{};
    cle.Genre = G::Professeur;
    const TCardinalDynArray profs = GetFXiBase().XiRessource()->IndexGenreNomPrenomCode()->Numeros(cle, 1);
    FListeProfs.assign(profs.begin(), profs.end());
  }
  if (FProgression) {
    // The maximum is the size of the list and so has to be set after the list is built.
    FProgression->SetValeurMax(uint32_t(FListeProfs.size()));
    FProgression->SetValeur(0);
  }
  FActualisee = false;
}

// Produces one output line per call and returns false once the list is exhausted. A teacher can
// take several lines when families are written one per line.
bool TExportProfesseur::ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) {
  const TOptionsFormatImportExport& format = ACible.GetOptionsFormat();
  // Extra lines are needed only when the format asks for one item per line and the family column
  // is part of the export; otherwise each teacher gets a single line.
  const bool parLigne =
      format.OptionListe() == TypeFormatExportListe::tfelUneParLigne && ACorresp.ConcerneChamp(FFamilles);
  // The number of family lines still belongs to the teacher filled by an earlier call, so this
  // must stay before RemplirChamps. Both counters are moved here, and the result says whether
  // another teacher starts.
  const bool nouveau = AvancerLigneExport(FCptData, FCptSsLigne, parLigne, FFamilles->GetNombreLignes());
  // FCptData counts from 1. With three teachers it takes the values 1 to 3, read at indexes 0 to
  // 2, and the value 4 ends the export. The test must precede the indexing below.
  if (FCptData > int32_t(FListeProfs.size())) return false;
  if (nouveau) RemplirChamps(FListeProfs[std::size_t(FCptData - 1)], format);
  // Set on every line, outside RemplirChamps, because the sub-line counter changes even when the
  // teacher does not.
  FNumero->SetVal(TexteNumeroLigne(FCptData, FCptSsLigne, format.OptionListe() == TypeFormatExportListe::tfelUneParLigne));
  if (FProgression) FProgression->SetValeur(uint32_t(FCptData));
  return true;
}

// Loads the whole record of one teacher into the fields. The field objects are shared by all
// teachers, so a field left out here would keep showing the previous teacher's value. AFormat is
// passed on where the list layout or separator matters.
void TExportProfesseur::RemplirChamps(uint32_t AProfesseur, const TOptionsFormatImportExport& AFormat) {
  TBaseXiKS& base = GetFXiBase();
  const TypeRessource p = base.XiRessource()->Lire(AProfesseur);
  TRequetesVisuProfesseur& visu = *base.RequetesVisu().Professeur;
  FProf->SetUneValeur(base, AProfesseur);
  FNomJF->SetVal(p.NomJF);
  FEmail->SetVal(p.Email);
  FDateNais->SetVal(p.InfoNaissance.Date);
  // The record stores a place number; the request turns it into the name that is exported.
  FLieuNais->SetVal(visu.LibelleVille(p.InfoNaissance.NumeroLieu));
  FCodeFisc->SetVal(p.CodeFiscal);
  FProfil->SetVal(visu.GetAutorisation(AProfesseur));
  // The list is emptied first because the loop below only appends; without this, the previous
  // teacher's promotions would be carried over.
  FCoordPeda->InitialiserValeur();
  TXiRessource& ressources = *base.XiRessource();
  // A coordination whose promotion no longer exists is passed over, so Lire is not called on a
  // missing row.
  for (const uint32_t promotion : base.XiRelationCoordinateurPromotion()->NumerosPromotionsDuCoordinateur(AProfesseur))
    if (ressources.ArticleExiste(promotion)) FCoordPeda->Val().Append(ressources.Lire(promotion).Nom);
  FAdresse[0]->SetVal(p.Adresse.Adresse1);
  FAdresse[1]->SetVal(p.Adresse.Adresse2);
  FAdresse[2]->SetVal(p.Adresse.Adresse3);
  FAdresse[3]->SetVal(p.Adresse.Adresse4);
  FCodePostal->SetVal(p.Adresse.CodePostal);
  FVille->SetVal(visu.GetVille(AProfesseur));
  FProvince->SetValeur(p.Adresse.NumeroProvince);
  FPays->SetVal(visu.GetPays(AProfesseur));
  FFixe->SetVal(p.Telephone.Fixe);
  FPortable->SetValeur(p.Telephone.Portable, false);
  FPortIndic->SetValeur(p.Telephone.Portable, true);
  FTelBuro->SetVal(p.Telephone.Bureau);
  FSMS->SetVal(bool(p.AvecReceptionSMS));
  FIdCnx->SetVal(visu.GetLogin(AProfesseur));
  FFamilles->SetValeur(AFormat, AProfesseur, -1);
  // An automatic export does not offer the occupancy rows, so their computation is skipped as
  // well.
  if (!FSurExportAutomatique) {
    const bool decimal = AFormat.DureeEnDecimal();
    for (int i = 0; i < 3; ++i) {
      FAnnuelle[i]->SetValeur(i, AProfesseur, decimal);
      FPeriode[i]->SetValeur(i, AProfesseur, decimal);
    }
  }
  FMHJ->SetEnNombreDePlaces(p.MaxHeuresJour);
  FMHH->SetEnNombreDePlaces(p.MaxHeuresHebdo);
  // The service quota is kept as a number of units counted with a base of 1440. The import
  // converts back with the same base, and the two must stay equal for an exported value to read
  // back unchanged.
  FApport->SetVal(DureeDepuisUnites(1440, p.QuotiteService));
  FMatieres->SetValeurs(base, base.XiRelationRessourceMatiere()->NumerosMatieresDeRessource(AProfesseur));
  FDiplomes->SetValeurs(base, TRelationProfesseurDiplome::ListeDiplome(base, AProfesseur));
  // Passes the format because the costs need its list separator to choose a decimal separator that
  // does not clash.
  FCoutH->SetValeursPourLeProf(base, AProfesseur, AFormat);
}

// ---------------------------------------------------------------------------
// Import

KS_CLASSE_DEFINIE(TChampImportCoutProfesseur)

void TChampImportCoutProfesseur::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                         bool AAutoCorrection) {
  // In a text format a blank cell, spaces included, takes the default value here and never reaches
  // the conversion to a number. Other formats always go on to the base method.
  if (EnFormatTexte(AFormat) && Trim(AVal.toString()).isEmpty()) {
    FVal = FValDefaut;
    return;
  }
  TChampImportDouble::SetFrom(AVal, AFormat, AAutoCorrection);
}

KS_CLASSE_DEFINIE(TImportProfesseur)

namespace {

// Letter case is ignored, so "Dupont" and "dupont" count as the same login and a change of case
// alone causes no write.
bool LoginsProfesseurEgaux(const QString& A, const QString& B) {
  return ValeursEnClairEgales(A, B, ModeComparaisonSansCasse);
}

// The services take logins in their enciphered type; this wraps a clear text for them. An empty
// TypeLoginChiffre, built without this helper, is what clears a login.
TypeLoginChiffre LoginProfesseurChiffre(const QString& AClair) {
  TypeLoginChiffre login;
  login.SetValeurEnClair(AClair);
  return login;
}

// Hands the field over to its parent and returns a typed pointer to it, which the caller may keep
// but must not delete.
template <class C>
C* SousChampProfesseur(TChampImportExport& APere, std::unique_ptr<C> AChamp) {
  return static_cast<C*>(APere.AddSousChamp(std::move(AChamp)));
}

// The promotion, TD or option item APosition of AChamp designates (no
// creation); 0 for a group or when none exists.
uint32_t PromotionDesigneeProfesseur(TBaseXiKS& ABase, TChampImportPromotionsKS& AChamp, int32_t APosition) {
  // Selects the item first: Genre, Diplome, Partition and Partie read afterwards describe the item
  // prepared last, so this call cannot be moved down.
  AChamp.PreparerValeurs(APosition);
  const G genre = AChamp.Genre();
  if (genre != G::Classe && genre != G::TD && genre != G::Option) return 0;
  return ChercherTDOptionDansPartition(ABase, genre, AChamp.Diplome(), AChamp.Partition(), AChamp.Partie());
}

}  // namespace

// Starts from the same rows as the export but replaces only the subject row, and ignores the
// automatic flag.
std::vector<TypeViewImportExportChamp> TImportProfesseur::ConstruireListeViewChamps(bool) {
  const std::vector<TypeViewImportExportChamp> vue = VueChampsProfesseurs();
  return TChampImportMatieresKS::RemplacerRacineListeViewChamps(kProfMatiere, kProfSuffixeMatiere, vue);
}

void TImportProfesseur::DeclarerChamps() {
  // Known before the base clears the automatic flag (the registry sets it
  // again for the run).
  const bool reserves = ChangementsReservesPermis();
  // The base method clears the automatic flag, so reserves has to be computed above this call and
  // used from here on.
  TImportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  // With a parent the field becomes its child, otherwise it is declared on the import itself. The
  // length given is the maximum passed to the string field and matches the width of the row in
  // cVueProfesseurs.
  const auto chaine = [this](const char* ANom, int32_t ALgMax, TChampImportExport* APere = nullptr) {
    auto champ = std::make_unique<TChampImportString>(QString::fromLatin1(ANom), false, ALgMax);
    return APere ? SousChampProfesseur(*APere, std::move(champ)) : Declarer(std::move(champ));
  };
  const auto telephone = [this](const char* ANom) {
    return Declarer(std::make_unique<TChampImportTelephone>(QString::fromLatin1(ANom), false, 20));
  };
  // The three columns that can identify a teacher share one parent. The parent carries true while
  // each child carries false, so the demand is placed on the group and not on one particular
  // column.
  auto* idOuNom =
      Declarer(std::make_unique<TChampImportExport>(QStringLiteral("IDOUNOM"), true, TSousChampsImportExport{}));
  FCAS = chaine("CAS", 80, idOuNom);
  FIdent = chaine("UID", 80, idOuNom);
  FNom = chaine("NOM", 50, idOuNom);
  // The replacement identifiers exist only when reserved changes are allowed. TransfererProfesseur
  // therefore tests the pointers as well as the right before using them.
  if (reserves) {
    FNewCAS = chaine("NEW_CAS", 80);
    FNewId = chaine("NEW_UID", 80);
  }
  FCode = chaine("CODE", 16);
  FCivil = chaine("CIVILITE", 25);
  FNomJF = chaine("NOMJEUNEFILLE", 50);
  FPrenom = chaine("PRENOM", 30);
  FEmail = chaine("EMAIL", 100);
  FDDN = Declarer(std::make_unique<TChampImportDate>(QStringLiteral("DATENAIS"), false));
  FLieuNais = chaine("LieuNais", 30);
  FCodeFisc = chaine("CodeFISC", 16);
  const char* adresses[] = {"ADRESSE1", "ADRESSE2", "ADRESSE3", "ADRESSE4"};
  for (int i = 0; i < 4; ++i) FAdr[i] = chaine(adresses[i], 60);
  FCP = chaine("CODEPOSTAL", 8);
  FVille = chaine("VILLE", 30);
  FProvince = chaine("PROVINCE", 30);
  FPays = chaine("PAYS", 30);
  FFixe = telephone("TEL");
  FIndicatif = telephone("INDICATIF");
  FPort = telephone("PORTABLE");
  FTelBuro = chaine("TELBuro", 20);
  FAvecSMS = Declarer(std::make_unique<TChampImportBoolean>(QStringLiteral("AvecSMS"), false));
  FFamille = Declarer(std::make_unique<TChampImportFamillesKS>(base, QStringLiteral("FAMILLES"), false,
                                                               TypeGenreFamilles::GF_Professeurs));
  FApport = Declarer(std::make_unique<TChampImportDuree>(QStringLiteral("APPORT"), false));
  FMHJ = Declarer(std::make_unique<TChampImportDureeKS>(base, false, QStringLiteral("MHJ")));
  FMHH = Declarer(std::make_unique<TChampImportDureeKS>(base, false, QStringLiteral("MHH")));
  // The limits depend on the timetable grid and are left unset when the base offers no time
  // parameters. With 10 places a day and 5 open days, the daily maximum is capped at 10 and the
  // weekly one at 50.
  if (ITempsGrille* temps = base.ParametresTemps()) {
    FMHJ->SetMaxEnNombreDePlaces(temps->GetPlacesParJour());
    FMHH->SetMaxEnNombreDePlaces(temps->GetPlacesParJour() * temps->JoursOuvres().Count());
  }
  FMatiere = Declarer(std::make_unique<TChampImportMatieresKS>(
      base, false, reserves,
      TypeChampsMatiereOptions{TypeChampsMatiereOption::Code, TypeChampsMatiereOption::Couleur}, kProfSuffixeMatiere,
      kProfMatiere));
  // The subject field reports its own reserved changes through this callback, so that they reach
  // the same journal as the teacher's. It captures this, and so must not be called after the
  // import is destroyed.
  FMatiere->SetJournal([this](uint32_t ANumero, const QString& AColonne) {
    JournaliserChangementReserve(QStringLiteral("Matiere"), ANumero, AColonne);
  });
  FCoordPeda = Declarer(std::make_unique<TChampImportPromotionsKS>(QStringLiteral("CoordPeda"), 50, false));
  // The cost group has two branches: a default cost alone, or a nested group pairing a promotion
  // list with a cost list. TransfererProfesseur handles the first and TransfererCouts the second.
  auto* coutH = Declarer(std::make_unique<TChampImportExport>(QStringLiteral("CoutH"), false, TSousChampsImportExport{}));
  FCHDefaut = SousChampProfesseur(*coutH, std::make_unique<TChampImportCoutProfesseur>(QStringLiteral("CHDefo"), false));
  auto* complet = SousChampProfesseur(
      *coutH, std::make_unique<TChampImportExport>(QStringLiteral("CHComplet"), false, TSousChampsImportExport{}));
  FCHPromo = SousChampProfesseur(*complet, std::make_unique<TChampImportPromotionsKS>(QStringLiteral("CHPromo"), 50, false));
  FCHCout = SousChampProfesseur(*complet, std::make_unique<TChampImportListe>(QStringLiteral("CHCout"), false, 255));
  // A pair without promotion is an empty item: the two lists keep their places.
  FCHPromo->SetAvecBlancAutorise(true);
  FCHCout->SetAvecBlancAutorise(true);
  // Login and password columns are declared only with the reserved right, and TransfererProfesseur
  // reads them under the same condition.
  if (reserves) {
    FIdCnx = chaine("IDCnX", 80);
    TXiPublicationSurInternet* publication = base.XiPublicationSurInternet();
    // A missing publication table is treated like a length of 0, and 0 is replaced by 8 below. A
    // configured length of 12 is passed on as 12.
    const uint32_t longueur = publication ? publication->LongueurMotDePasse() : 0;
    FMDP = Declarer(std::make_unique<TChampImportMotDePasse>(QStringLiteral("MDP"), false, 50,
                                                              longueur == 0 ? 8 : int32_t(longueur)));
  }
}

// Prepares a run: the base goes first, then the counter and the two fields that carry state
// between lines.
void TImportProfesseur::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportKS::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
  // The right is asked again here instead of reusing the value seen in DeclarerChamps, because the
  // flag it depends on may have been set again since.
  FMatiere->SetModeAdmin(ChangementsReservesPermis());
  FFamille->InitialiserImport(ACorresp);
}

// Gives the trimmed text of a field, or an empty text when the pointer is null or the line does
// not supply the field. Callers can thus pass optional columns without testing them, but cannot
// tell a missing value from an empty one.
QString TImportProfesseur::Texte(const TCorrespondanceImport& ACorresp, const TChampImportString* AChamp) const {
  return AChamp && ChampDonne(ACorresp, AChamp) ? AChamp->Val().trimmed() : QString();
}

// Checks, without writing, that the coordination items name promotions that exist. It is the
// counterpart of TransfererCoordinations, which silently skips the same items in a real run.
void TImportProfesseur::VerifierCoordinations(int32_t ANumeroLigne, const TCorrespondanceImport& ACorresp,
                                              const TypeHandlerImportExport& AHandlerErreur) {
  // Without a handler there is nobody to tell, and without the column there is nothing to check.
  if (!AHandlerErreur || !ChampDonne(ACorresp, FCoordPeda)) return;
  TBaseXiKS& base = GetFXiBase();
  QStringList messages;
  for (int32_t i = 0; i < FCoordPeda->NbValeurs(); ++i) {
    FCoordPeda->PreparerValeurs(i);
    // A TD, option or group gets its own message even if it exists. The existence search is made
    // only for promotions, with empty partition and part names.
    if (FCoordPeda->Genre() != G::Classe)
      messages.append(Professeurs_RS_SeulesLesPromotions());
    else if (!ChercherTDOptionDansPartition(base, G::Classe, FCoordPeda->Diplome(), QString(), QString()))
      messages.append(Format(Professeurs_RS_PromotionInexistante(), FCoordPeda->Diplome()));
  }
  if (!messages.isEmpty()) AHandlerErreur(33, FCoordPeda, nullptr, ANumeroLigne - 1, messages);
}

// Handles one line from identification to counting. The return value tells whether the line was
// accepted; the counters record whether it created or changed a teacher.
bool TImportProfesseur::ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                                     const TypeHandlerImportExport& AHandlerErreur) {
  // A simulation makes no service call: it only checks the coordinations.
  if (FEnSimulation) {
    VerifierCoordinations(ANumeroLigne, ACorresp, AHandlerErreur);
    // A simulated line is accepted even when messages were sent; they do not change the result.
    return true;
  }
  // Exceptions are turned into a rejected line, so that they do not leave this method and stop the
  // lines that follow.
  try {
    TBaseXiKS& base = GetFXiBase();
    bool homonyme = false, cree = false;
    // The lookup receives the CAS and UID identifiers as well as first name, code and name.
    // Columns absent from the file arrive as empty texts, thanks to Texte.
    const uint32_t prof =
        ChercherOuCreerProfesseur(base, Texte(ACorresp, FCAS), Texte(ACorresp, FIdent), true, 0,
                                  Texte(ACorresp, FPrenom), Texte(ACorresp, FCode), Texte(ACorresp, FNom), homonyme, cree);
    // No teacher was found or created, and the steps below all need a number.
    if (!prof) return false;
    // A creation flagged as a namesake is counted under its own entity, so the report can list it
    // apart from ordinary creations.
    if (cree) AjouterCreationEntite(homonyme ? QStringLiteral("ProfHomonyme") : kProfEntite, true);
    bool change = false, refusCAS = false;
    // The record goes first, and a false here rejects the line before subjects, coordinations and
    // costs are tried.
    if (!TransfererProfesseur(ACorresp, prof, change, refusCAS)) return false;
    // Subjects and coordinations return nothing and cannot reject the line, unlike the costs
    // below.
    if (ChampDonne(ACorresp, FMatiere)) TransfererMatieres(ACorresp, prof, change);
    if (ChampDonne(ACorresp, FCoordPeda)) TransfererCoordinations(ACorresp, prof, change);
    if ((ChampDonne(ACorresp, FCHPromo) || ChampDonne(ACorresp, FCHCout)) && !TransfererCouts(ACorresp, prof, change))
      return false;
    // A teacher created by this line has been counted already, so changes made while filling it in
    // are not counted again as a modification.
    if (!cree && change) AjouterModificationEntite(kProfEntite, true);
    // A CAS login held by somebody else does not reject the line. It is counted as an error under
    // creations or modifications, depending on what the line did to the teacher.
    if (refusCAS) {
      if (cree)
        AjouterCreationEntite(QStringLiteral("ErrIdCAS"), false);
      else
        AjouterModificationEntite(QStringLiteral("ErrIdCAS"), false);
    }
    return true;
  } catch (const Exception&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

// Writes the identifiers, the default cost, the record and the families in the numbered steps
// below. It returns false as soon as a required service call is refused; a login or UID that
// another teacher holds is reported and skipped instead. AChange and ARefusCAS are only ever
// raised here, so the caller must start them at false.
bool TImportProfesseur::TransfererProfesseur(const TCorrespondanceImport& ACorresp, uint32_t AProfesseur,
                                             bool& AChange, bool& ARefusCAS) {
  TBaseXiKS& base = GetFXiBase();
  TXiRessource& ressources = *base.XiRessource();
  if (!ressources.ArticleExiste(AProfesseur)) return false;
  TRequetesVisuProfesseur& visu = *base.RequetesVisu().Professeur;
  const TRequetesProfesseurs& requetes = *base.Requetes().Professeurs;
  const Ptr<IServiceProfesseur> service = ServiceProfesseur(base);
  const bool reserves = ChangementsReservesPermis();

  // 2. the CAS login: one another teacher holds is never set
  if (reserves && FNewCAS) {
    const QString actuel = visu.GetIdentifiantCAS(AProfesseur);
    const QString nouveau = Texte(ACorresp, FNewCAS);
    const QString cas = Texte(ACorresp, FCAS);
    QString login;
    // A new login wins when it differs from the current one. The plain CAS column is used only to
    // give a first login to a teacher that has none: with no current login, no new one and "jd" in
    // the CAS column, "jd" is set. If the teacher has "dupont" and the new one is "DUPONT",
    // nothing is done.
    if (!nouveau.isEmpty() && !LoginsProfesseurEgaux(nouveau, actuel))
      login = nouveau;
    else if (nouveau.isEmpty() && !cas.isEmpty() && actuel.isEmpty())
      login = cas;
    if (!login.isEmpty()) {
      const uint32_t titulaire = requetes.ChercherProfesseurParIdentifiantCAS(login);
      // Finding the teacher itself as holder is no conflict; only a different one refuses the
      // login, and the rest of the line goes on.
      if (titulaire && titulaire != AProfesseur) {
        ARefusCAS = true;
      } else {
        // A teacher keeps its login until it is cleared: cleared, then set,
        // the previous one put back when the new one is refused.
        const bool pose = AppelProtege([&] {
          // The clearing and the setting share one protected call, so a failure in either leads to
          // the restoration below. With no current login there is nothing to clear.
          if (!actuel.isEmpty()) service->ModifierIdentifiantCAS(AProfesseur, TypeLoginChiffre{});
          service->ModifierIdentifiantCAS(AProfesseur, LoginProfesseurChiffre(login));
        });
        if (!pose) {
          if (!actuel.isEmpty())
            AppelProtege([&] { service->ModifierIdentifiantCAS(AProfesseur, LoginProfesseurChiffre(actuel)); });
          return false;
        }
        // Journaled after the service has accepted the change, so a refused login leaves no entry.
        JournaliserChangementReserve(kProfEntite, AProfesseur, QStringLiteral("CAS"));
        AChange = true;
      }
    }
  }
  // 3. the UID, as for rooms
  if (reserves && FNewId) {
    const QString actuel = ressources.Lire(AProfesseur).Identifiant;
    const QString nouveau = Texte(ACorresp, FNewId);
    const QString uid = Texte(ACorresp, FIdent);
    // Unlike logins, UIDs are compared exactly: "a1" is a new value for a teacher holding "A1".
    const bool nouvelId = !nouveau.isEmpty() && nouveau != actuel;
    const bool premierId = !uid.isEmpty() && actuel.isEmpty();
    if (nouvelId || premierId) {
      // If both conditions hold, the new UID is preferred to the plain one, which only serves to
      // fill an empty identifier.
      const QString identifiant = nouvelId ? nouveau : uid;
      const uint32_t porteur = ChercherProfesseurParIdentifiant(base, identifiant);
      // As with the login, a UID carried by another teacher is counted as an error and not
      // written, while the transfer continues.
      if (porteur && porteur != AProfesseur) {
        AjouterModificationEntite(QStringLiteral("ErrUid"), false);
      } else {
        if (!AppelProtege([&] { service->ModifierIdentifiant(AProfesseur, identifiant); })) return false;
        JournaliserChangementReserve(kProfEntite, AProfesseur, QStringLiteral("UID"));
      }
      AChange = true;
    }
  }
  // 4. the default cost, found or created
  uint32_t coutDefaut = 0;
  if (ChampDonne(ACorresp, FCHDefaut)) {
    // Costs are shared rows found by value, so an existing one is reused and a new row is created
    // only for a value not yet there. coutDefaut stays 0 when the column is not given, and the
    // tests below take 0 as no cost supplied.
    coutDefaut = base.XiCoutHoraire()->NumeroParValeur(FCHDefaut->Val());
    if (!coutDefaut &&
        !AppelProtege([&] { ServiceDeBase<IServiceCoutHoraire>(base)->Creer(FCHDefaut->Val(), coutDefaut); }))
      return false;
  }
  // 5. the record's own fields: when a value given differs, every value
  // given is copied and the record written once
  TypeRessource t = ressources.Lire(AProfesseur);
  // The record above is read after the UID step, so writing it back later does not restore the
  // former identifier. The place is compared by name, since the file supplies a name and the
  // record a number.
  const QString lieu = visu.LibelleVille(t.InfoNaissance.NumeroLieu);
  // A column that is not given never counts as different. The comparison uses the trimmed text and
  // respects letter case, so correcting only the capitals of a name is still a change.
  const auto differe = [&](const TChampImportString* AChamp, const QString& AActuel) {
    return ChampDonne(ACorresp, AChamp) && Texte(ACorresp, AChamp) != AActuel;
  };
  // The limits are compared after conversion to places, the unit the record stores, not as the
  // duration that was read.
  const auto places = [&](const TChampImportDureeKS* AChamp, int32_t AActuel) {
    return ChampDonne(ACorresp, AChamp) && AChamp->GetEnNombreDePlaces() != AActuel;
  };
  // A line that repeats the stored values makes no write and counts no change. This test only
  // reads, so no city, country or title is created unless the record is going to be written. A
  // field added to the copying below needs its term here as well, or a change to it alone would go
  // unnoticed.
  const bool ecrire =
      differe(FCivil, visu.GetCivilite(AProfesseur)) || differe(FPrenom, t.Prenom) || differe(FNom, t.Nom) ||
      differe(FCode, t.Code) || differe(FEmail, t.Email) || differe(FNomJF, t.NomJF) ||
      differe(FAdr[0], t.Adresse.Adresse1) || differe(FAdr[1], t.Adresse.Adresse2) ||
      differe(FAdr[2], t.Adresse.Adresse3) || differe(FAdr[3], t.Adresse.Adresse4) ||
      differe(FCP, t.Adresse.CodePostal) || differe(FVille, visu.GetVille(AProfesseur)) ||
      differe(FProvince, visu.GetProvince(AProfesseur)) || differe(FPays, visu.GetPays(AProfesseur)) ||
      differe(FFixe, t.Telephone.Fixe) || differe(FPort, t.Telephone.Portable.Numero) ||
      differe(FIndicatif, t.Telephone.Portable.Indicatif) || differe(FTelBuro, t.Telephone.Bureau) ||
      (ChampDonne(ACorresp, FDDN) && FDDN->Val() != t.InfoNaissance.Date) || differe(FLieuNais, lieu) ||
      differe(FCodeFisc, t.CodeFiscal) ||
      (ACorresp.ConcerneChamp(FAvecSMS) && FAvecSMS->Val() != bool(t.AvecReceptionSMS)) ||
      (ChampDonne(ACorresp, FApport) && DureeEnUnites(FApport->Val(), 1440) != t.QuotiteService) ||
      places(FMHJ, t.MaxHeuresJour) || places(FMHH, t.MaxHeuresHebdo) || (coutDefaut && coutDefaut != t.CoutHoraire);
  if (ecrire) {
    // a reference named by the line, found or created (counted under AEntite)
    const auto reference = [&](const TChampImportString* AChamp, const char* AEntite, auto AChercherOuCreer,
                               uint32_t& ANumero) {
      // A field that is not given keeps the number already in the record.
      if (!ChampDonne(ACorresp, AChamp)) return;
      bool cree = false;
      uint32_t numero = 0;
      // If the search or creation is refused, the old reference is kept and the rest of the record
      // is still written.
      if (!AppelProtege([&] { numero = AChercherOuCreer(base, Texte(ACorresp, AChamp), cree); })) return;
      if (cree) AjouterCreationEntite(QString::fromLatin1(AEntite), false);
      // 0 means that nothing was found or created, and must not erase the reference the record
      // holds.
      if (numero) ANumero = numero;
    };
    // Copies every text given, changed or not; columns that are absent leave the record's own
    // value in place.
    const auto copier = [&](const TChampImportString* AChamp, QString& ACible) {
      if (ChampDonne(ACorresp, AChamp)) ACible = Texte(ACorresp, AChamp);
    };
    reference(FCivil, "Civilite", ChercherOuCreerCivilite, t.NumeroCivilite);
    copier(FPrenom, t.Prenom);
    copier(FNom, t.Nom);
    copier(FCode, t.Code);
    copier(FEmail, t.Email);
    copier(FNomJF, t.NomJF);
    copier(FAdr[0], t.Adresse.Adresse1);
    copier(FAdr[1], t.Adresse.Adresse2);
    copier(FAdr[2], t.Adresse.Adresse3);
    copier(FAdr[3], t.Adresse.Adresse4);
    copier(FCP, t.Adresse.CodePostal);
    // The city of the address and the place of birth further down use the same place lookup, so
    // the creations of both are counted under Ville.
    reference(FVille, "Ville", ChercherOuCreerLieu, t.Adresse.Ville);
    reference(FProvince, "Province", ChercherOuCreerProvince, t.Adresse.NumeroProvince);
    reference(FPays, "Pays", ChercherOuCreerPays, t.Adresse.NumeroPays);
    copier(FFixe, t.Telephone.Fixe);
    copier(FPort, t.Telephone.Portable.Numero);
    copier(FIndicatif, t.Telephone.Portable.Indicatif);
    copier(FTelBuro, t.Telephone.Bureau);
    if (ChampDonne(ACorresp, FDDN)) t.InfoNaissance.Date = FDDN->Val();
    reference(FLieuNais, "Ville", ChercherOuCreerLieu, t.InfoNaissance.NumeroLieu);
    copier(FCodeFisc, t.CodeFiscal);
    // This one tests whether the column is concerned by the mapping, not whether a value is given,
    // exactly as in the comparison above. The two conditions have to stay alike.
    if (ACorresp.ConcerneChamp(FAvecSMS)) t.AvecReceptionSMS = FAvecSMS->Val();
    if (ChampDonne(ACorresp, FApport)) t.QuotiteService = DureeEnUnites(FApport->Val(), 1440);
    if (ChampDonne(ACorresp, FMHJ)) t.MaxHeuresJour = FMHJ->GetEnNombreDePlaces();
    if (ChampDonne(ACorresp, FMHH)) t.MaxHeuresHebdo = FMHH->GetEnNombreDePlaces();
    if (coutDefaut) t.CoutHoraire = coutDefaut;
    // One write covers every field, and AChange is raised only once it has been accepted.
    if (!AppelProtege([&] { service->Modifier(AProfesseur, t); })) return false;
    AChange = true;
  }
  // 6. the connection login and the password; the password is compared
  // through the stored enciphered form and written only when it differs
  if (reserves) {
    const QString login = Texte(ACorresp, FIdCnx);
    // An empty login leaves the current one in place, so this column cannot be used to remove a
    // login. Case differences are ignored here too.
    if (!login.isEmpty() && !LoginsProfesseurEgaux(login, visu.GetLogin(AProfesseur))) {
      if (!AppelProtege([&] { service->ModifierIdentifiantConnexion(AProfesseur, LoginProfesseurChiffre(login)); }))
        return false;
      JournaliserChangementReserve(kProfEntite, AProfesseur, QStringLiteral("IDCnX"));
      AChange = true;
    }
    if (ChampDonne(ACorresp, FMDP)) {
      TXiAuthentifiant& logins = *base.XiAuthentifiant();
      const uint32_t ligne = requetes.GetAuthentifiantDeProfesseur(AProfesseur);
      // The order of the tests matters: a row number, then an existing row, then the read. A
      // teacher without a login row fails the first test and gets the password written.
      const bool identique =
          ligne && logins.ArticleExiste(ligne) && logins.Lire(ligne).MotDePasse.EgalAValeurEnClair(FMDP->Val());
      if (!identique) {
        TypeMotDePasseChiffre motDePasse;
        motDePasse.SetValeurEnClair(FMDP->Val());
        if (!AppelProtege([&] { service->ModifierMotDePasse(AProfesseur, motDePasse, true); })) return false;
        JournaliserChangementReserve(kProfEntite, AProfesseur, QStringLiteral("MDP"));
        AChange = true;
      }
    }
  }
  // 7. the families
  if (ChampDonne(ACorresp, FFamille)) FFamille->CreerEtAssocierFamilles(AProfesseur);
  return true;
}

// Links the teacher to each subject of the line, creating subjects where needed. Links are only
// added; subjects that the line does not name stay attached.
void TImportProfesseur::TransfererMatieres(const TCorrespondanceImport& ACorresp, uint32_t AProfesseur,
                                           bool& AChange) {
  TBaseXiKS& base = GetFXiBase();
  for (int32_t i = 0; i < FMatiere->NombreDeMatieres(); ++i) {
    bool cree = false;
    const uint32_t matiere = FMatiere->ImporterUneMatiere(ACorresp, i, cree);
    // A new subject is counted even if linking it to the teacher is refused afterwards.
    if (cree) AjouterCreationEntite(QStringLiteral("Matiere"), false);
    // Skips an item that yields no subject and one the teacher already has, so importing the same
    // file again adds no second link and reports no change.
    if (!matiere || RelationRessourceMatiereExiste(base, matiere, G::Professeur, AProfesseur)) continue;
    uint32_t lien = 0;
    // A refused link only leaves the subject untaught.
    if (AppelProtege([&] { ProxyServiceRessource(base)->AjouterMatiere(AProfesseur, matiere, G::Professeur, lien, 0); }))
      AChange = true;
  }
}

// Gathers the promotions to add, then sends them in one call. A failure neither rejects the line
// nor raises AChange.
void TImportProfesseur::TransfererCoordinations(const TCorrespondanceImport&, uint32_t AProfesseur, bool& AChange) {
  TBaseXiKS& base = GetFXiBase();
  const TCardinalDynArray actuelles =
      base.XiRelationCoordinateurPromotion()->NumerosPromotionsDuCoordinateur(AProfesseur);
  TCardinalDynArray nouvelles;
  for (int32_t i = 0; i < FCoordPeda->NbValeurs(); ++i) {
    FCoordPeda->PreparerValeurs(i);
    // Items that are not promotions are passed over without a message; VerifierCoordinations
    // reports them during a simulation.
    if (FCoordPeda->Genre() != G::Classe) continue;
    const uint32_t promotion = ChercherTDOptionDansPartition(base, G::Classe, FCoordPeda->Diplome(), QString(), QString());
    // Drops promotions that are unknown, already coordinated or repeated in the cell. If the
    // teacher coordinates 5 and the cell gives 5, 8 and 8, only 8 is kept.
    if (!promotion || std::find(actuelles.begin(), actuelles.end(), promotion) != actuelles.end() ||
        std::find(nouvelles.begin(), nouvelles.end(), promotion) != nouvelles.end())
      continue;
    nouvelles.push_back(promotion);
  }
  if (nouvelles.empty()) return;
  // Only added: the coordinations the teacher has stay.
  Ptr<IResultat> resultat;
  // The service can fail in two ways, through the protected call or through an error in the result
  // it returns. Both must be ruled out before the change is recorded.
  if (AppelProtege([&] {
        resultat = ServiceClasse(base)->ModifierCoordinateurDuTableau(nouvelles, AProfesseur,
                                                                      TypeOptionOperationTableau::OOT_AnnulerSiErreur);
      }) &&
      !(resultat && resultat->EstErreur()))
    AChange = true;
}

// Turns the two parallel lists into pairs of promotion and cost row and assigns them in a single
// call. Items that cannot be resolved are left out one by one; only a refused assignment gives
// false, which rejects the line.
bool TImportProfesseur::TransfererCouts(const TCorrespondanceImport&, uint32_t AProfesseur, bool& AChange) {
  // Items are matched by position, so with lists of different lengths no pairing can be relied on.
  // The costs are then ignored and the line is still accepted.
  if (FCHCout->NbValeurs() != FCHPromo->NbValeurs()) return true;
  TBaseXiKS& base = GetFXiBase();
  // A cost that does not read with the settings' separator is read through
  // a copy with the other one: nothing shared changes.
  const TFormatSettings& reglages = TChampImportExport::FormatSettings();
  // The second reading is tried only when the usual separator is a comma or a point. With a comma
  // in the settings, "12.5" fails at first and is then read as 12.5 through the copy that uses a
  // point.
  const bool autreSeparateur = reglages.DecimalSeparator == u',' || reglages.DecimalSeparator == u'.';
  TFormatSettings autres = reglages;
  autres.DecimalSeparator = reglages.DecimalSeparator == u',' ? u'.' : u',';
  TXiCoutHoraire& couts = *base.XiCoutHoraire();
  // Both arrays grow together at the end of the loop, so a skipped item is missing from both and
  // position i always describes one pair.
  TCardinalDynArray promotions, tarifs;
  for (int32_t i = 0; i < FCHCout->NbValeurs(); ++i) {
    const QString texte = FCHCout->GetValeur(i);
    // A promotion without a cost, or with a text that reads as no number, leaves that pair out
    // without affecting the others.
    if (texte.isEmpty()) continue;
    double valeur = 0;
    if (!TryStrToFloat(texte, valeur, reglages) && !(autreSeparateur && TryStrToFloat(texte, valeur, autres))) continue;
    uint32_t promotion = 0;
    // An empty item means the cost tied to no promotion and keeps the number 0, as in the export.
    // A promotion that is named but not found is skipped, because going on with 0 would assign its
    // cost to that general entry.
    if (!FCHPromo->GetValeur(i).isEmpty()) {
      promotion = PromotionDesigneeProfesseur(base, *FCHPromo, i);
      if (!promotion) continue;
    }
    // Reuses the row holding this value, or creates one and receives its number in cout. If that
    // is refused, only this pair is lost.
    uint32_t cout = couts.NumeroParValeur(valeur);
    if (!cout && !AppelProtege([&] { ServiceDeBase<IServiceCoutHoraire>(base)->Creer(valeur, cout); })) continue;
    if (!cout) continue;
    promotions.push_back(promotion);
    tarifs.push_back(cout);
  }
  // Nothing usable is not a failure: the line stays accepted and AChange is left as it was.
  if (promotions.empty()) return true;
  // Raised before the call, which is harmless on failure: the false returned below makes
  // ValiderTuple leave before it looks at the flag.
  AChange = true;
  Ptr<IResultat> resultat;
  // Success needs both a call that went through and a result, if one is returned, that carries no
  // error.
  return AppelProtege([&] { resultat = ServiceProfesseur(base)->AffecterCoutPromo(AProfesseur, promotions, tarifs); }) &&
         !(resultat && resultat->EstErreur());
}

// The lines have already been written one by one by ValiderTuple, so the end of the import only
// has to add the families created along the way to the counts.
void TImportProfesseur::ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) {
  CompterCreationsFamilles(*FFamille);
}

}  // namespace ks
