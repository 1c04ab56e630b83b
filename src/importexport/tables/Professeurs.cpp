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

struct TLigneVueProfesseur {
  const char* NomRef;
  const TChaineRessource* Libelle;  // nil: the row without label
  int32_t Largeur;
};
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

const QString kProfMatiere = QStringLiteral("MATIERE");
const QString kProfSuffixeMatiere = QStringLiteral("_MAT");
const QString kProfEntite = QStringLiteral("Professeur");

// The rows an automatic export cannot choose (computed over the timetable).
bool RangeeCalculeeProfesseur(const QString& ANomRef) {
  static const QStringList cCalculees = {"AN_TAUX", "AN_DUREE", "AN_VOL",  "PER_TAUX", "PER_DUREE", "PER_VOL",
                                         "CAnnuel", "CPeriode", "TOTAL",   "POND",     "ECART"};
  return cCalculees.contains(ANomRef);
}

// The name a cost pair shows for a promotion, TD or option (" - " between
// the parts); empty for 0 or a resource that is gone.
QString NomPromotionCoutProfesseur(TBaseXiKS& ABase, uint32_t ARessource) {
  TXiRessource& ressources = *ABase.XiRessource();
  if (ARessource == 0 || !ressources.ArticleExiste(ARessource)) return {};
  const TypeRessource r = ressources.Lire(ARessource);
  if (r.Genre != G::TD && r.Genre != G::Option) return r.Nom;
  const uint32_t partition = ABase.XiRelationRessourcePartition()->NumeroPartitionDeRessource(ARessource);
  QStringList parties;
  TXiPartition& partitions = *ABase.XiPartition();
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
  return FloatToStrF(AValeur, TFloatFormat::ffFixed, 15, 2, AReglages);
}

}  // namespace

std::vector<TypeViewImportExportChamp> VueChampsProfesseurs() {
  std::vector<TypeViewImportExportChamp> vue;
  vue.reserve(std::size(cVueProfesseurs));
  for (const TLigneVueProfesseur& ligne : cVueProfesseurs)
    vue.push_back({QString::fromLatin1(ligne.NomRef), ligne.Libelle ? (*ligne.Libelle)() : QString(), ligne.Largeur});
  return vue;
}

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
  TXiRelationProfesseurDiplome& relations = *ABase.XiRelationProfesseurDiplome();
  TypeRelationProfesseurDiplome cle;
  cle.NumeroProfesseur = AProfesseur;
  TCardinalDynArray diplomes;
  for (const uint32_t ligne : relations.IndexProfesseurDiplome()->Numeros(cle, 1))
    diplomes.push_back(relations.Lire(ligne).NumeroDiplome);
  return diplomes;
}

TCardinalDynArray TRelationProfesseurDiplome::ListeProfesseur(TBaseXiKS& ABase, uint32_t APromotion) {
  return ABase.XiRelationProfesseurDiplome()->NumerosProfesseursDeDiplome(APromotion);
}

uint32_t TRelationProfesseurDiplome::GetNumeroRelationProfesseurDiplome(TBaseXiKS& ABase, uint32_t AProfesseur,
                                                                      uint32_t APromotion) {
  return ABase.XiRelationProfesseurDiplome()->NumeroParProfesseurEtDiplome(AProfesseur, APromotion);
}

// ---------------------------------------------------------------------------
// The hourly costs

KS_CLASSE_DEFINIE(TChampExportCoutHoraire)

TChampExportCoutHoraire::TChampExportCoutHoraire(const QString& ANom)
    : TChampExportRessources(ANom, TypeEnsembleChampsRessource{}) {
  FDefaut = static_cast<TChampExportString*>(
      AddSousChamp(std::make_unique<TChampExportString>(QStringLiteral("CHDefo"), QStringLiteral("CH_DEFAUT"), false)));
  FPromotions = static_cast<TChampExportListeSimple*>(AddSousChamp(
      std::make_unique<TChampExportListeSimple>(QStringLiteral("CHPromo"), QStringLiteral("CH_PROMO"), false)));
  FCouts = static_cast<TChampExportListeSimple*>(AddSousChamp(
      std::make_unique<TChampExportListeSimple>(QStringLiteral("CHCout"), QStringLiteral("CH_COUT"), false)));
}

std::vector<TypeViewImportExportChamp> TChampExportCoutHoraire::RemplacerRacineListeViewChamps(
    const QString& ARacine, std::span<const TypeViewImportExportChamp> ATable) {
  const TypeViewImportExportChamp lignes[] = {
      {QStringLiteral("CHDefo"), Professeurs_RS_LibCHDefo(), 8},
      {QStringLiteral("CHPromo"), Professeurs_RS_LibCHPromo(), 255},
      {QStringLiteral("CHCout"), Professeurs_RS_LibCHCout(), 255},
  };
  return Remplacer(ARacine, QString(), ATable, lignes);
}

void TChampExportCoutHoraire::SetValeursPourLeProf(TBaseXiKS& ABase, uint32_t AProfesseur,
                                                   const TOptionsFormatImportExport& AFormat) {
  SetVal(int32_t(AProfesseur));
  Effacer();
  TXiRessource& ressources = *ABase.XiRessource();
  if (!ressources.ArticleExiste(AProfesseur)) return;
  const TypeRessource prof = ressources.Lire(AProfesseur);
  TXiCoutHoraire& couts = *ABase.XiCoutHoraire();
  const bool avecDefaut = prof.CoutHoraire && couts.ArticleExiste(prof.CoutHoraire);
  // The costs go through a copy of the settings whose decimal separator is
  // not the list separator: nothing shared changes.
  TFormatSettings reglages = TChampImportExport::FormatSettings();
  if (reglages.DecimalSeparator == AFormat.SeparateurListe())
    reglages.DecimalSeparator = AFormat.SeparateurListe() == u',' ? u'.' : u',';
  if (avecDefaut) FDefaut->SetVal(TexteCoutProfesseur(couts.Lire(prof.CoutHoraire).Valeur, TChampImportExport::FormatSettings()));

  TXiRelationCoutProfesseur& relations = *ABase.XiRelationCoutProfesseur();
  std::set<uint32_t> entrees{0};
  for (const uint32_t p : ABase.Requetes().Professeurs->ListeClassesTDOptionsDeProfesseur(AProfesseur, true))
    entrees.insert(p);
  for (const uint32_t p : relations.NumerosPromotionsDeProfesseur(AProfesseur)) entrees.insert(p);
  // cost row -> entries, in the entries' order
  std::map<uint32_t, std::vector<uint32_t>> parCout;
  for (const uint32_t entree : entrees) {
    const uint32_t relation = relations.IdentParProfesseurEtPromotion(AProfesseur, entree);
    const uint32_t cout = relation ? relations.Lire(relation).NumeroCout : prof.CoutHoraire;
    parCout[cout].push_back(entree);
  }
  // the costs in the hourly-cost table's order (by value)
  for (const uint32_t cout : couts.IndexValeur()->TousLesNumeros()) {
    const auto trouve = parCout.find(cout);
    if (trouve == parCout.end()) continue;
    const QString valeur = TexteCoutProfesseur(couts.Lire(cout).Valeur, reglages);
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
  if (AAutomatique)
    for (TypeViewImportExportChamp& ligne : vue)
      if (RangeeCalculeeProfesseur(ligne.NomRef)) ligne = TypeViewImportExportChamp{};
  vue = TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("PROF"), QStringLiteral("_ENS"), vue);
  vue = TChampExportMatieres::RemplacerRacineListeViewChamps(kProfMatiere, kProfSuffixeMatiere, vue);
  vue = TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Diplomes"), QStringLiteral("_DIP"), vue);
  return TChampExportCoutHoraire::RemplacerRacineListeViewChamps(QStringLiteral("CoutH"), vue);
}

void TExportProfesseur::GetNomRefChampsParNomColonneAffichage(const QString&, QStringList& ANomsRef) {
  ANomsRef.clear();
}

void TExportProfesseur::DeclarerChamps() {
  TExportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  using C = TypeChampsRessource;
  const auto chaine = [this](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportString>(QString::fromLatin1(AChemin), QString::fromLatin1(AColonne), false));
  };
  const auto duree = [&](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportDureeKS>(base, false, QString::fromLatin1(AColonne), QString::fromLatin1(AChemin)));
  };
  FNumero = chaine("NUMERO", "NUMERO");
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
  const char* annuelles[][2] = {{"AN_TAUX", "OCCTAUX"}, {"AN_DUREE", "OCCDUREE"}, {"AN_VOL", "OCCVOL"}};
  const char* periodes[][2] = {{"PER_TAUX", "OCCPETAUX"}, {"PER_DUREE", "OCCPEDUREE"}, {"PER_VOL", "OCCPEVOL"}};
  for (int i = 0; i < 3; ++i) {
    FAnnuelle[i] = Declarer(std::make_unique<TChampExportOccAnnuelleKS>(
        base, false, QString::fromLatin1(annuelles[i][1]), QString::fromLatin1(annuelles[i][0])));
    FPeriode[i] = Declarer(std::make_unique<TChampExportOccPeriodeKS>(
        base, false, QString::fromLatin1(periodes[i][1]), QString::fromLatin1(periodes[i][0])));
  }
}

void TExportProfesseur::InitialiserExport(TCibleExport&) {
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  FCptData = 0;
  FCptSsLigne = 1;
  FListeProfs.clear();
  if (FSurExportAutomatique) {
    TypeRessource cle{};
    cle.Genre = G::Professeur;
    const TCardinalDynArray profs = GetFXiBase().XiRessource()->IndexGenreNomPrenomCode()->Numeros(cle, 1);
    FListeProfs.assign(profs.begin(), profs.end());
  }
  if (FProgression) {
    FProgression->SetValeurMax(uint32_t(FListeProfs.size()));
    FProgression->SetValeur(0);
  }
  FActualisee = false;
}

bool TExportProfesseur::ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) {
  const TOptionsFormatImportExport& format = ACible.GetOptionsFormat();
  const bool parLigne =
      format.OptionListe() == TypeFormatExportListe::tfelUneParLigne && ACorresp.ConcerneChamp(FFamilles);
  bool nouveau = true;
  if (FCptData < 1) {
    FCptData = 1;
  } else if (parLigne) {
    ++FCptSsLigne;
    if (FCptSsLigne > FFamilles->GetNombreLignes()) {
      FCptSsLigne = 1;
      ++FCptData;
    } else {
      nouveau = false;
    }
  } else {
    ++FCptData;
  }
  if (FCptData > int32_t(FListeProfs.size())) return false;
  if (nouveau) RemplirChamps(FListeProfs[std::size_t(FCptData - 1)], format);
  FNumero->SetVal(TexteNumeroLigne(FCptData, FCptSsLigne, format.OptionListe() == TypeFormatExportListe::tfelUneParLigne));
  if (FProgression) FProgression->SetValeur(uint32_t(FCptData));
  return true;
}

void TExportProfesseur::RemplirChamps(uint32_t AProfesseur, const TOptionsFormatImportExport& AFormat) {
  TBaseXiKS& base = GetFXiBase();
  const TypeRessource p = base.XiRessource()->Lire(AProfesseur);
  TRequetesVisuProfesseur& visu = *base.RequetesVisu().Professeur;
  FProf->SetUneValeur(base, AProfesseur);
  FNomJF->SetVal(p.NomJF);
  FEmail->SetVal(p.Email);
  FDateNais->SetVal(p.InfoNaissance.Date);
  FLieuNais->SetVal(visu.LibelleVille(p.InfoNaissance.NumeroLieu));
  FCodeFisc->SetVal(p.CodeFiscal);
  FProfil->SetVal(visu.GetAutorisation(AProfesseur));
  FCoordPeda->InitialiserValeur();
  TXiRessource& ressources = *base.XiRessource();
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
  if (!FSurExportAutomatique) {
    const bool decimal = AFormat.DureeEnDecimal();
    for (int i = 0; i < 3; ++i) {
      FAnnuelle[i]->SetValeur(i, AProfesseur, decimal);
      FPeriode[i]->SetValeur(i, AProfesseur, decimal);
    }
  }
  FMHJ->SetEnNombreDePlaces(p.MaxHeuresJour);
  FMHH->SetEnNombreDePlaces(p.MaxHeuresHebdo);
  FApport->SetVal(DureeDepuisUnites(1440, p.QuotiteService));
  FMatieres->SetValeurs(base, base.XiRelationRessourceMatiere()->NumerosMatieresDeRessource(AProfesseur));
  FDiplomes->SetValeurs(base, TRelationProfesseurDiplome::ListeDiplome(base, AProfesseur));
  FCoutH->SetValeursPourLeProf(base, AProfesseur, AFormat);
}

}  // namespace ks
