/*
 * Exports students to a flat list and imports them from one, each side with its own set of
 * declared fields. On export, one tuple at a time is filled from the current student, and a
 * student may span several lines because of the families. On import, ValiderTuple drives each
 * line: it finds or creates the student, transfers the fields that differ, redoes the assignments,
 * then links up to two guardians. Writes go through the student service under AppelProtege, which
 * turns a refusal into a false result. Field declaration comes first, since the later steps use
 * the field pointers it stores.
 */
#include "importexport/tables/Eleves.h"

#include <algorithm>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/ChampsListes.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/product/ChampsExportRessources.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/tables/AppelProtege.h"
#include "importexport/tables/ChampsExportKS.h"
#include "importexport/tables/ChampsImportKS.h"
#include "importexport/tables/Parents.h"
#include "importexport/tables/ReferencesImport.h"
#include "importexport/tables/RessourcesImport.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Assurance.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_MotifCotisation.h"
#include "model/tables/TableKS_Mutuelle.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The labels are reached further down as Eleves_RS_ followed by the second argument, for instance
// Eleves_RS_LibNUMERO. Renaming one here means renaming its use in cVueEleves.
KS_CHAINE_RESSOURCE(Eleves, LibNUMERO, "N° d'étudiant")
KS_CHAINE_RESSOURCE(Eleves, LibCIV, "Civilité")
KS_CHAINE_RESSOURCE(Eleves, LibNOM, "Nom")
KS_CHAINE_RESSOURCE(Eleves, LibNOMJF, "Nom de jeune fille")
KS_CHAINE_RESSOURCE(Eleves, LibPRENOM, "Prénom")
KS_CHAINE_RESSOURCE(Eleves, LibDATEDENAIS, "Né(e) le")
KS_CHAINE_RESSOURCE(Eleves, LibLIEUNAISS, "Lieu naissance")
KS_CHAINE_RESSOURCE(Eleves, LibNATIONALIT, "Nationalité")
KS_CHAINE_RESSOURCE(Eleves, LibSEXE, "Sexe")
KS_CHAINE_RESSOURCE(Eleves, LibAssure, "Assurance")
KS_CHAINE_RESSOURCE(Eleves, LibNoSS, "Numéro sécurité sociale")
KS_CHAINE_RESSOURCE(Eleves, LibNoSSCle, "Clé sécurité sociale")
KS_CHAINE_RESSOURCE(Eleves, LibAssRespC, "Assurance responsabilité civile")
KS_CHAINE_RESSOURCE(Eleves, LibNoAss, "Numéro contrat assurance")
KS_CHAINE_RESSOURCE(Eleves, LibMutuelle, "Mutuelle")
KS_CHAINE_RESSOURCE(Eleves, LibCotisation, "Cotisation")
KS_CHAINE_RESSOURCE(Eleves, LibMotifNonCotis, "Motif non cotisation")
KS_CHAINE_RESSOURCE(Eleves, LibNUMERONATI, "Numéro d'ordre")
KS_CHAINE_RESSOURCE(Eleves, LibADRESSE1, "Adresse 1")
KS_CHAINE_RESSOURCE(Eleves, LibADRESSE2, "Adresse 2")
KS_CHAINE_RESSOURCE(Eleves, LibADRESSE3, "Adresse 3")
KS_CHAINE_RESSOURCE(Eleves, LibADRESSE4, "Adresse 4")
KS_CHAINE_RESSOURCE(Eleves, LibCP, "Code postal")
KS_CHAINE_RESSOURCE(Eleves, LibVILLE, "Ville")
KS_CHAINE_RESSOURCE(Eleves, LibPROVINCE, "Province")
KS_CHAINE_RESSOURCE(Eleves, LibPAYS, "Pays")
KS_CHAINE_RESSOURCE(Eleves, LibEMAIL, "Adresse e-mail")
KS_CHAINE_RESSOURCE(Eleves, LibFIXE, "Téléphone fixe")
KS_CHAINE_RESSOURCE(Eleves, LibINDIC, "Indicatif tél portable")
KS_CHAINE_RESSOURCE(Eleves, LibPORTABLE, "Téléphone portable")
KS_CHAINE_RESSOURCE(Eleves, LibPORTINDIC, "Téléphone portable avec indicatif")
KS_CHAINE_RESSOURCE(Eleves, LibAvecSMS, "Accepte les SMS")
KS_CHAINE_RESSOURCE(Eleves, LibPromotions, "Promotion")
KS_CHAINE_RESSOURCE(Eleves, LibCODEPROMO, "Code")
KS_CHAINE_RESSOURCE(Eleves, LibPROMOTION, "Nom")
KS_CHAINE_RESSOURCE(Eleves, LibIDEXTPRO, "UID-Identifiant")
KS_CHAINE_RESSOURCE(Eleves, LibDtINPROMO, "Date d'entrée")
KS_CHAINE_RESSOURCE(Eleves, LibDtOUTPROMO, "Date de sortie")
KS_CHAINE_RESSOURCE(Eleves, LibREDOUBLANT, "Redoublant")
KS_CHAINE_RESSOURCE(Eleves, LibCURSUS, "Formation antérieure")
KS_CHAINE_RESSOURCE(Eleves, LibMODEADMISS, "Modalité d'admission")
KS_CHAINE_RESSOURCE(Eleves, LibFAMILLE, "Famille")
KS_CHAINE_RESSOURCE(Eleves, LibCAS, "Identifiant CAS")
KS_CHAINE_RESSOURCE(Eleves, LibNEWCAS, "Nouvel identifiant CAS")
KS_CHAINE_RESSOURCE(Eleves, LibUID, "UID-Identifiant")
KS_CHAINE_RESSOURCE(Eleves, LibNEWUID, "Nouvel UID-Identifiant")
KS_CHAINE_RESSOURCE(Eleves, LibIdCnx, "Identifiant de connexion")
KS_CHAINE_RESSOURCE(Eleves, LibMDP, "Mot de passe")
KS_CHAINE_RESSOURCE(Eleves, LibR1, "Responsable 1")
KS_CHAINE_RESSOURCE(Eleves, LibR2, "Responsable 2")

namespace {

using G = TypeGenreRessource;
using CER = TypeChampsRessource;
using CRE = TypeChampsResponsable;

// One line of the column view shared by the export and the import. The label is held by pointer
// and called only when the view is built, so the text is resolved at that moment and not at static
// initialisation.
struct TLigneVueEleve {
  // Reference name of the field. It has to match the name used when the field is declared, or the
  // root name handed to RemplacerRacineListeViewChamps.
  const char* NomRef;
  // Null for a root line that has no label of its own; VueChampsEleves then gives an empty text.
  const TChaineRessource* Libelle;
  int32_t Largeur;
};
// The order here is the order in which the columns are listed. "Eleve", "Promotions", "R1_Nom" and
// "R2_Nom" are root lines: both ConstruireListeViewChamps pass those names on to have them
// replaced, so they must stay spelled the same in both places.
const TLigneVueEleve cVueEleves[] = {
    {"NUMERO", &Eleves_RS_LibNUMERO, 10},
    {"Eleve", nullptr, 0},
    {"CIV", &Eleves_RS_LibCIV, 25},
    {"NOM", &Eleves_RS_LibNOM, 30},
    {"NOMJF", &Eleves_RS_LibNOMJF, 30},
    {"PRENOM", &Eleves_RS_LibPRENOM, 25},
    {"DATEDENAIS", &Eleves_RS_LibDATEDENAIS, 10},
    {"LIEUNAISS", &Eleves_RS_LibLIEUNAISS, 30},
    {"NATIONALIT", &Eleves_RS_LibNATIONALIT, 30},
    {"SEXE", &Eleves_RS_LibSEXE, 4},
    {"Assure", &Eleves_RS_LibAssure, 0},
    {"NoSS", &Eleves_RS_LibNoSS, 13},
    {"NoSSCle", &Eleves_RS_LibNoSSCle, 2},
    {"AssRespC", &Eleves_RS_LibAssRespC, 255},
    {"NoAss", &Eleves_RS_LibNoAss, 255},
    {"Mutuelle", &Eleves_RS_LibMutuelle, 30},
    {"Cotisation", &Eleves_RS_LibCotisation, 5},
    {"MotifNonCotis", &Eleves_RS_LibMotifNonCotis, 255},
    {"NUMERONATI", &Eleves_RS_LibNUMERONATI, 16},
    {"ADRESSE1", &Eleves_RS_LibADRESSE1, 60},
    {"ADRESSE2", &Eleves_RS_LibADRESSE2, 60},
    {"ADRESSE3", &Eleves_RS_LibADRESSE3, 60},
    {"ADRESSE4", &Eleves_RS_LibADRESSE4, 60},
    {"CP", &Eleves_RS_LibCP, 8},
    {"VILLE", &Eleves_RS_LibVILLE, 30},
    {"PROVINCE", &Eleves_RS_LibPROVINCE, 30},
    {"PAYS", &Eleves_RS_LibPAYS, 30},
    {"EMAIL", &Eleves_RS_LibEMAIL, 100},
    {"FIXE", &Eleves_RS_LibFIXE, 20},
    {"INDIC", &Eleves_RS_LibINDIC, 20},
    {"PORTABLE", &Eleves_RS_LibPORTABLE, 20},
    {"PORTINDIC", &Eleves_RS_LibPORTINDIC, 40},
    {"AvecSMS", &Eleves_RS_LibAvecSMS, 6},
    {"Promotions", &Eleves_RS_LibPromotions, 0},
    {"CODEPROMO", &Eleves_RS_LibCODEPROMO, 255},
    {"PROMOTION", &Eleves_RS_LibPROMOTION, 255},
    {"ID_EXT_PRO", &Eleves_RS_LibIDEXTPRO, 255},
    {"DtINPROMO", &Eleves_RS_LibDtINPROMO, 255},
    {"DtOUTPROMO", &Eleves_RS_LibDtOUTPROMO, 255},
    {"REDOUBLANT", &Eleves_RS_LibREDOUBLANT, 10},
    {"CURSUS", &Eleves_RS_LibCURSUS, 60},
    {"MODEADMISS", &Eleves_RS_LibMODEADMISS, 60},
    {"FAMILLE", &Eleves_RS_LibFAMILLE, 62},
    {"CAS", &Eleves_RS_LibCAS, 80},
    {"NEW_CAS", &Eleves_RS_LibNEWCAS, 80},
    {"UID", &Eleves_RS_LibUID, 80},
    {"NEW_UID", &Eleves_RS_LibNEWUID, 80},
    {"IdCnx", &Eleves_RS_LibIdCnx, 80},
    {"MDP", &Eleves_RS_LibMDP, 50},
    {"R1_Nom", &Eleves_RS_LibR1, 0},
    {"R2_Nom", &Eleves_RS_LibR2, 0},
};

// The guardians' fields: keyed by their names followed by these suffixes.
const char* const cSuffixesResponsables[] = {"1", "2"};
// Parallel to cSuffixesResponsables: index 0 gives "R1_Nom" with "1", index 1 gives "R2_Nom" with
// "2". The loops on guardians run over i < 2, so a third entry would need them changed too.
const char* const cRacinesResponsables[] = {"R1_Nom", "R2_Nom"};

// Hands the field over to its parent and returns a plain pointer to it. The parent owns the field
// from then on, so the pointer is good only as long as the parent lives. The cast brings back the
// concrete type the caller passed in.
template <class C_, class P>
C_* SousChampEleve(P& APere, std::unique_ptr<C_> AChamp) {
  return static_cast<C_*>(APere.AddSousChamp(std::move(AChamp)));
}

// Wraps a clear login in the enciphered type that the service's login and CAS calls take.
TypeLoginChiffre LoginEleveChiffre(const QString& AClair) {
  TypeLoginChiffre login;
  login.SetValeurEnClair(AClair);
  return login;
}

// Logins and CAS identifiers are compared without regard to case, so "Dupont" and "DUPONT" are the
// same login and cause neither a conflict nor a write.
bool LoginsElevesEgaux(const QString& A, const QString& B) { return ValeursEnClairEgales(A, B, ModeComparaisonSansCasse); }

// A null result counts as no error: only a result that exists and reports one is a refusal.
bool ResultatEleveEnErreur(const Ptr<IResultat>& AResultat) { return AResultat && AResultat->EstErreur(); }

// Gives the Nom of a referenced row, for tables whose row type T has such a member.
template <class T>
QString NomEleveDe(TXiSchema<T>* ATable, uint32_t ANumero) {
  // Number 0 means no reference and is not looked up. A number whose row cannot be read also ends
  // as an empty text, so the exported cell stays blank in both cases.
  const T* rangee = ANumero ? static_cast<const T*>(ATable->GetDonneesArticle(ANumero)) : nullptr;
  return rangee ? rangee->Nom : QString();
}

}  // namespace

// Turns the static table into the view list, root lines included. The callers replace those roots
// afterwards, each with its own guardian field class.
std::vector<TypeViewImportExportChamp> VueChampsEleves() {
  std::vector<TypeViewImportExportChamp> vue;
  vue.reserve(std::size(cVueEleves));
  for (const TLigneVueEleve& ligne : cVueEleves)
    vue.push_back({QString::fromLatin1(ligne.NomRef), ligne.Libelle ? (*ligne.Libelle)() : QString(), ligne.Largeur});
  return vue;
}

// ---------------------------------------------------------------------------
// Three-state fields

KS_CLASSE_DEFINIE(TChampImport3Etats)
KS_CLASSE_DEFINIE(TChampExport3Etats)

TChampImport3Etats::TChampImport3Etats(const QString& ANom, bool AObligatoire) : TChampImport(ANom, AObligatoire) {
  // Words accepted on import and the state each stands for: 1 for yes, 2 for no. State 0,
  // undetermined, has no word; it is what SetFrom falls back to.
  static const std::pair<const char*, int> mots[] = {{"1", 1},    {"0", 2},    {"OUI", 1}, {"NON", 2}, {"O", 1},
                                                     {"N", 2},    {"VRAI", 1}, {"FAUX", 2}, {"V", 1},  {"F", 2}};
  for (const auto& [mot, etat] : mots) FListeValeurs.Ajouter(QString::fromLatin1(mot), QVariant(etat));
}

// Reads a cell into the three states. In a format that is not text the method leaves FVal as it
// was.
void TChampImport3Etats::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool) {
  if (!EnFormatTexte(AFormat)) return;
  // Spaces around the word are dropped first: " OUI " is looked up as "OUI" and gives 1.
  const int32_t index = FListeValeurs.IndexOf(AVal.toString().trimmed());
  // An empty cell or an unknown word is not rejected; it gives state 0.
  FVal = index >= 0 ? uint8_t(FListeValeurs.Objet(index).toInt()) : 0;
}

// Writes "O" for 1, "N" for 2 and an empty text for any other value. The import reads these back
// as 1, 2 and 0, so an exported list can be imported again without changing the state.
void TChampExport3Etats::GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) {
  if (!EnFormatTexte(AFormat)) return;
  AVal = FVal == 1 ? QStringLiteral("O") : FVal == 2 ? QStringLiteral("N") : QString();
}

// ---------------------------------------------------------------------------
// Export

KS_CLASSE_DEFINIE(TExportEleve)

std::vector<TypeViewImportExportChamp> TExportEleve::ConstruireListeViewChamps(bool) {
  // Starts from the common view, then swaps each root line for the detailed columns of its group.
  // Each call takes the list returned by the one before, so the result must be reassigned each
  // time.
  std::vector<TypeViewImportExportChamp> vue = VueChampsEleves();
  vue = TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Eleve"), QString(), vue);
  vue = TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Promotions"), QStringLiteral("_DIP"), vue);
  for (int i = 0; i < 2; ++i)
    vue = TChampExportResponsable::RemplacerRacineListeViewChamps(QString::fromLatin1(cRacinesResponsables[i]),
                                                                  QString::fromLatin1(cSuffixesResponsables[i]), vue);
  return vue;
}

// Neither display column nor previous content matters: the list handed in comes back empty.
void TExportEleve::GetNomRefChampsParNomColonneAffichage(const QString&, QStringList& ANomsRef) { ANomsRef.clear(); }

// Builds the exported fields and keeps a pointer to each one that RemplirChamps has to fill. The
// inherited declaration runs first. A field added here without a matching line in RemplirChamps
// would be exported without a value of its own.
void TExportEleve::DeclarerChamps() {
  TExportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  // Declares a text field, either at top level or under a group when APere is given. The first
  // name is the reference name of cVueEleves, the second the column heading, and the two may
  // differ, as with "NoSS" and "No_SS".
  const auto chaine = [this](const char* AChemin, const char* AColonne, TChampImportExport* APere = nullptr) {
    auto champ = std::make_unique<TChampExportString>(QString::fromLatin1(AChemin), QString::fromLatin1(AColonne), false);
    return APere ? SousChampEleve(*APere, std::move(champ)) : Declarer(std::move(champ));
  };
  FNumero = chaine("NUMERO", "NUMERO");
  // One field carries civility, surname, first name, UID and CAS together, which is why
  // RemplirChamps fills all of them with a single call on FEleve.
  FEleve = Declarer(std::make_unique<TChampExportEtudiants>(
      QStringLiteral("Eleve"), TypeEnsembleChampsRessource{CER::tresCivilite, CER::tresNom, CER::tresPrenom, CER::tresUID, CER::tresCAS},
      QString()));
  FNomJF = chaine("NOMJF", "NOMJF");
  FDateNaiss = Declarer(std::make_unique<TChampExportDate>(QStringLiteral("DATEDENAIS"), QStringLiteral("DATEDENAIS"), false));
  FLieuNaiss = chaine("LIEUNAISS", "LIEUNAISS");
  FNation = chaine("NATIONALIT", "NATIONALIT");
  FSexe = Declarer(std::make_unique<TChampExportSexe>(QStringLiteral("SEXE"), QStringLiteral("SEXE"), false));
  // Group that holds the insurance columns. It has no column heading and its pointer stays local,
  // because no value is ever set on it in RemplirChamps.
  auto* assure = Declarer(std::make_unique<TChampExportInteger>(QStringLiteral("Assure"), QString(), false));
  FNoSS = chaine("NoSS", "No_SS", assure);
  FCleSS = chaine("NoSSCle", "CLE_SS", assure);
  FRespC = chaine("AssRespC", "RESP CIVILE", assure);
  FContrat = chaine("NoAss", "No CONTRAT", assure);
  FMut = chaine("Mutuelle", "MUTUELLE", assure);
  FCotise = SousChampEleve(*assure, std::make_unique<TChampExport3Etats>(QStringLiteral("Cotisation"), QStringLiteral("COTISATION"), false));
  FMotifNC = chaine("MotifNonCotis", "MOTIF NC", assure);
  FEmail = chaine("EMAIL", "EMAIL");
  const char* adresses[] = {"ADRESSE1", "ADRESSE2", "ADRESSE3", "ADRESSE4"};
  for (int i = 0; i < 4; ++i) FAdresse[i] = chaine(adresses[i], adresses[i]);
  FCodePostal = chaine("CP", "CP");
  FVille = chaine("VILLE", "VILLE");
  FProvince = Declarer(std::make_unique<TChampExportProvinceKS>(base, false, QStringLiteral("PROVINCE"), QStringLiteral("PROVINCE")));
  FPays = chaine("PAYS", "PAYS");
  FFixe = chaine("FIXE", "FIXE");
  FPortable = Declarer(std::make_unique<TChampExportPortableKS>(base, false, QStringLiteral("PORTABLE"), QStringLiteral("PORTABLE")));
  // Same class as the line above, on the same telephone number; what separates the two columns is
  // the flag RemplirChamps passes to SetValeur.
  FPortIndic = Declarer(std::make_unique<TChampExportPortableKS>(base, false, QStringLiteral("PORTINDIC"), QStringLiteral("PORTINDIC")));
  FSMS = Declarer(std::make_unique<TChampExportBoolean>(QStringLiteral("AvecSMS"), QStringLiteral("SMS"), false));
  FNumNation = chaine("NUMERONATI", "NUMERONATI");
  FPromotions = Declarer(std::make_unique<TChampExportPromotionsDEleve>(QStringLiteral("Promotions")));
  FRedouble = Declarer(std::make_unique<TChampExportBoolean>(QStringLiteral("REDOUBLANT"), QStringLiteral("REDOUBLANT"), false));
  FCursus = chaine("CURSUS", "FORM_ANTE");
  FAdmission = Declarer(std::make_unique<TChampExportAdmissionKS>(base, false, QStringLiteral("MODEADMISS"), QStringLiteral("MODEADMISS")));
  FIdCnx = chaine("IdCnx", "IDCNX");
  // This field also decides how many lines a student takes: ProchainTupleExport asks it for its
  // number of lines.
  FFamilles = Declarer(std::make_unique<TChampExportFamillesKS>(base, true, TypeGenreFamilles::GF_Eleves,
                                                                QStringLiteral("FAMILLE"), QStringLiteral("FAMILLE")));
  // The suffix keeps the two guardians' field names apart, since both are built from the same set
  // of fields.
  for (int i = 0; i < 2; ++i)
    FResp[i] = Declarer(std::make_unique<TChampExportResponsable>(
        base, TSetChampsResponsable{CRE::trespCAS, CRE::trespLogin, CRE::trespParente, CRE::trespProvince},
        QString::fromLatin1(cSuffixesResponsables[i]), QString::fromLatin1(cRacinesResponsables[i])));
}

// Puts the export back at its start: counters, list of students and progress. It must run before
// the first ProchainTupleExport, which relies on the counters set here.
void TExportEleve::InitialiserExport(TCibleExport&) {
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  // FCptData is the 1-based rank of the current student, so 0 means that none has been reached
  // yet.
  FCptData = 0;
  FCptSsLigne = 1;
  FListeEtudiants.clear();
  // An automatic export takes every student number of the identity index, in that index's order.
  if (FSurExportAutomatique) {
    const TCardinalDynArray eleves = GetFXiBase().XiEleve()->IndexIdentite()->TousLesNumeros();
    FListeEtudiants.assign(eleves.begin(), eleves.end());
  }
  if (FProgression) {
    // The maximum is the list size, so it can be set only once the list has been filled.
    FProgression->SetValeurMax(uint32_t(FListeEtudiants.size()));
    FProgression->SetValeur(0);
  }
}

// Moves to the next line of the export and returns false when the students are used up. The field
// objects are reused from one call to the next.
bool TExportEleve::ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport&) {
  const TOptionsFormatImportExport& format = ACible.GetOptionsFormat();
  const bool parLigne = format.OptionListe() == TypeFormatExportListe::tfelUneParLigne;
  // Advances the counters, using the number of family lines of the student filled last. With one
  // family per line a student can cover several tuples; nouveau says whether the step reached
  // another student.
  const bool nouveau = AvancerLigneExport(FCptData, FCptSsLigne, parLigne, FFamilles->GetNombreLignes());
  // Has to come before the list is read. With 3 students, FCptData 4 ends the export here, where
  // the next line would otherwise read past the end.
  if (FCptData > int32_t(FListeEtudiants.size())) return false;
  // The rank is 1-based and the vector 0-based: FCptData 1 reads element 0. On a continuation line
  // the fields keep the values of the same student.
  if (nouveau) RemplirChamps(FListeEtudiants[std::size_t(FCptData - 1)], format);
  // Set on each line, even a continuation one, because the text depends on the sub-line as well as
  // on the student.
  FNumero->SetVal(TexteNumeroLigne(FCptData, FCptSsLigne, parLigne));
  return true;
}

// Loads one student into the declared fields. Plain values come from the student's record, those
// that need a lookup from the display queries. Each field must be set, even when empty, or it
// would keep the previous student's value.
void TExportEleve::RemplirChamps(uint32_t AEleve, const TOptionsFormatImportExport& AFormat) {
  TBaseXiKS& base = GetFXiBase();
  const TypeEleve e = base.XiEleve()->Lire(AEleve);
  TRequetesVisuEleve& visu = *base.RequetesVisu().Eleve;
  FEleve->SetUneValeur(base, AEleve);
  FNomJF->SetVal(e.NomJF);
  FDateNaiss->SetVal(e.InfoNaissance.Date);
  FLieuNaiss->SetVal(visu.LibelleLieuNaissance(AEleve));
  FNation->SetVal(visu.LibelleNationalite(AEleve));
  FSexe->SetValeur(bool(e.InfoNaissance.Sexe));
  FNoSS->SetVal(e.NumeroSecuriteS);
  FCleSS->SetVal(e.CleSecuriteS);
  // The record holds only reference numbers for the insurer, the mutual insurer and the reason;
  // NomEleveDe turns them into names, empty when the number is 0.
  FRespC->SetVal(NomEleveDe(base.XiAssurance(), e.NumeroAssurance));
  FContrat->SetVal(e.NumeroContrat);
  FMut->SetVal(NomEleveDe(base.XiMutuelle(), e.NumeroMutuelle));
  // The state is passed as a number; TChampExport3Etats turns it into "O", "N" or nothing.
  FCotise->SetVal(uint8_t(e.Cotisation));
  FMotifNC->SetVal(NomEleveDe(base.XiMotifCotisation(), e.MotifCotisation));
  FEmail->SetVal(e.Email);
  FAdresse[0]->SetVal(e.Adresse.Adresse1);
  FAdresse[1]->SetVal(e.Adresse.Adresse2);
  FAdresse[2]->SetVal(e.Adresse.Adresse3);
  FAdresse[3]->SetVal(e.Adresse.Adresse4);
  FCodePostal->SetVal(e.Adresse.CodePostal);
  FVille->SetVal(visu.GetVille(AEleve));
  FProvince->SetValeur(e.Adresse.NumeroProvince);
  FPays->SetVal(visu.GetPays(AEleve));
  FFixe->SetVal(e.Telephone.Fixe);
  // The false here and the true on the next line are the only difference between the two mobile
  // columns.
  FPortable->SetValeur(e.Telephone.Portable, false);
  FPortIndic->SetValeur(e.Telephone.Portable, true);
  FSMS->SetVal(bool(e.AvecReceptionSMS));
  FNumNation->SetVal(e.NumeroNational);
  // The options may be of another class. The cast is then null and the defaults below apply: no
  // full name for groups and options, and promotions only.
  const auto* options = dynamic_cast<const TOptionsFormatExportKS*>(&AFormat);
  FPromotions->SetPromoEleve(base, AEleve, options && options->NomCompletTDOptions,
                             !options || options->UniquementPromotion);
  FRedouble->SetVal(bool(e.InfoAnnee.Redoublant));
  FCursus->SetVal(e.InfoAnnee.Cursus);
  FAdmission->SetValeur(e.InfoAnnee.NumeroModaliteAdmission);
  FIdCnx->SetVal(visu.GetLogin(AEleve));
  FFamilles->SetValeur(AFormat, AEleve, -1);
  // the guardians in the links' key order (student, level)
  TXiRelationEleveResponsable& liens = *base.XiRelationEleveResponsable();
  // Only the student number of the key is filled, and the search compares just that first part, so
  // it returns the student's links whatever their level.
  TypeRelationEleveResponsable cle;
  cle.NumeroEleve = AEleve;
  const TCardinalDynArray relations = liens.IndexEleveResponsable()->Numeros(cle, 1);
  // Exactly two slots are written. A student with one link gets it in the first slot and zeros in
  // the second; without those zeros the second would still show the previous student's guardian.
  // Links after the second are not exported.
  for (std::size_t i = 0; i < 2; ++i) {
    if (i < relations.size())
      FResp[i]->SetValeur(liens.Lire(relations[i]).NumeroResponsable, relations[i]);
    else
      FResp[i]->SetValeur(0, 0);
  }
}

// ---------------------------------------------------------------------------
// Import

KS_CLASSE_DEFINIE(TImportEleve)

std::vector<TypeViewImportExportChamp> TImportEleve::ConstruireListeViewChamps(bool) {
  // Same steps as for the export, but the guardians' columns come from the import's field class,
  // whose set of columns may not be the same.
  std::vector<TypeViewImportExportChamp> vue = VueChampsEleves();
  vue = TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Eleve"), QString(), vue);
  vue = TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Promotions"), QStringLiteral("_DIP"), vue);
  for (int i = 0; i < 2; ++i)
    vue = TChampImportResponsable::RemplacerRacineListeViewChamps(QString::fromLatin1(cRacinesResponsables[i]),
                                                                  QString::fromLatin1(cSuffixesResponsables[i]), vue);
  return vue;
}

// First day of the school year, or an empty date when the base has no time settings. AffecterEleve
// uses it as the lower bound for entry and exit dates.
TDateTime TImportEleve::PremiereDateAnnee(TBaseXiKS& ABase) {
  ITempsGrille* temps = ABase.ParametresTemps();
  return temps ? temps->PremiereDate() : TDateTime();
}

// Upper bound matching PremiereDateAnnee.
TDateTime TImportEleve::DerniereDateAnnee(TBaseXiKS& ABase) {
  ITempsGrille* temps = ABase.ParametresTemps();
  if (!temps) return TDateTime();
  // The year is taken as 52 weeks counted from its first date, and it ends on the last working day
  // of week 52, not on the last calendar day.
  return TJourKS::DateDuJourKSEtDeLaSemaineNumero(temps->PremiereDate(), temps->JoursOuvres().RecupererLeDernierJour(),
                                                  52);
}

// Builds the importable fields, their groups and their maximum lengths. What gets declared depends
// on the rights of the current import, so some pointers are set only under that condition.
void TImportEleve::DeclarerChamps() {
  // The same test guards the identifiers in TransfererEleve. The two must stay in step: FNewId,
  // FNewCAS, FIdCnx and FMdp are assigned here only when it holds, and they are read there only
  // when it holds.
  const bool reserves = ChangementsReservesPermis();
  TImportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  // The bounds are computed once here and kept for all the lines of the import.
  FPremiereDate = PremiereDateAnnee(base);
  FDerniereDate = DerniereDateAnnee(base);
  const auto chaine = [this](const char* ANom, int32_t ALgMax, TChampImportExport* APere = nullptr, int32_t ALgMin = -1) {
    auto champ = std::make_unique<TChampImportString>(QString::fromLatin1(ANom), false, ALgMax, ALgMin);
    return APere ? SousChampEleve(*APere, std::move(champ)) : Declarer(std::move(champ));
  };
  // Mandatory group whose members are each optional: CAS, UID, national number or surname. These
  // are the four keys ChercherOuCreerEleve tries, in that same order, to find the student.
  auto* idOuNom = Declarer(std::make_unique<TChampImportExport>(QStringLiteral("IDOUNOM"), true, TSousChampsImportExport{}));
  FCAS = chaine("CAS", 80, idOuNom);
  FIdent = chaine("UID", 80, idOuNom);
  FNumNation = chaine("NUMERONATI", 13, idOuNom);
  FNom = chaine("NOM", 30, idOuNom);
  if (reserves) {
    FNewId = chaine("NEW_UID", 80);
    FNewCAS = chaine("NEW_CAS", 80);
    FIdCnx = chaine("IdCnx", 80);
    TXiPublicationSurInternet* publication = base.XiPublicationSurInternet();
    // A missing publication table or a configured length of 0 gives a length of 8 below; a
    // configured 12 is passed as it is. The 50 is the maximum length.
    const uint32_t longueur = publication ? publication->LongueurMotDePasse() : 0;
    FMdp = Declarer(std::make_unique<TChampImportMotDePasse>(QStringLiteral("MDP"), false, 50,
                                                              longueur == 0 ? 8 : int32_t(longueur)));
  }
  FCivilite = chaine("CIV", 25);
  FNomJF = chaine("NOMJF", 30);
  FPrenom = chaine("PRENOM", 25);
  FDateNaiss = Declarer(std::make_unique<TChampImportDate>(QStringLiteral("DATEDENAIS"), false));
  FLieuNaiss = chaine("LIEUNAISS", 30);
  FNation = chaine("NATIONALIT", 30);
  FSexe = Declarer(std::make_unique<TChampImportSexe>(QStringLiteral("SEXE"), false));
  FEmail = chaine("EMAIL", 100);
  const char* adresses[] = {"ADRESSE1", "ADRESSE2", "ADRESSE3", "ADRESSE4"};
  for (int i = 0; i < 4; ++i) FAdresse[i] = chaine(adresses[i], 60);
  FCodePostal = chaine("CP", 8);
  FVille = chaine("VILLE", 30);
  FProvince = chaine("PROVINCE", 30);
  FPays = chaine("PAYS", 30);
  FTelFixe = Declarer(std::make_unique<TChampImportTelephone>(QStringLiteral("FIXE"), false, 20));
  FIndicatif = Declarer(std::make_unique<TChampImportTelephone>(QStringLiteral("INDIC"), false, 20));
  FPortable = Declarer(std::make_unique<TChampImportTelephone>(QStringLiteral("PORTABLE"), false, 20));
  FAvecSMS = Declarer(std::make_unique<TChampImportBoolean>(QStringLiteral("AvecSMS"), false));
  // The assignment columns are lists read in parallel: position i of the code, the dates, the
  // identifier and the name all describe the same assignment.
  auto* diplome = Declarer(std::make_unique<TChampImportExport>(QStringLiteral("DIPLOME"), false, TSousChampsImportExport{}));
  FDiplomeCode = SousChampEleve(*diplome, std::make_unique<TChampImportPromotionsKS>(QStringLiteral("CODEPROMO"), 16, false));
  FDiplomeDtDeb = SousChampEleve(*diplome, std::make_unique<TChampImportListeDate>(QStringLiteral("DtINPROMO"), false));
  FDiplomeDtFin = SousChampEleve(*diplome, std::make_unique<TChampImportListeDate>(QStringLiteral("DtOUTPROMO"), false));
  // Inside the optional assignment group, the identifier and the name form a mandatory subgroup.
  // This matches ValiderTuple, which starts the assignments only when one of those two is given,
  // not on a code or dates alone.
  auto* idDiplome = SousChampEleve(*diplome, std::make_unique<TChampImportExport>(QStringLiteral("IDDIPLOME"), true, TSousChampsImportExport{}));
  FDiplomeID = SousChampEleve(*idDiplome, std::make_unique<TChampImportListe>(QStringLiteral("ID_EXT_PRO"), false, 80));
  FDiplomeNom = SousChampEleve(*idDiplome, std::make_unique<TChampImportPromotionsKS>(QStringLiteral("PROMOTION"), 50, false));
  FRedouble = Declarer(std::make_unique<TChampImportBoolean>(QStringLiteral("REDOUBLANT"), false));
  FCursus = chaine("CURSUS", 60);
  FAdmission = chaine("MODEADMISS", 60);
  FFamille = Declarer(std::make_unique<TChampImportFamillesKS>(base, QStringLiteral("FAMILLE"), false, TypeGenreFamilles::GF_Eleves));
  FAssure = Declarer(std::make_unique<TChampImportInteger>(QStringLiteral("Assure"), false));
  FNoSS = chaine("NoSS", -1, FAssure);
  FCleSS = chaine("NoSSCle", -1, FAssure);
  FRespC = chaine("AssRespC", -1, FAssure);
  FContrat = chaine("NoAss", -1, FAssure);
  FMut = chaine("Mutuelle", -1, FAssure);
  FCotise = SousChampEleve(*FAssure, std::make_unique<TChampImport3Etats>(QStringLiteral("Cotisation"), false));
  FMotifNC = chaine("MotifNonCotis", -1, FAssure);
  // The guardian's login follows the same rule as the student's: the field is included only when
  // reserved changes are permitted.
  TSetChampsResponsable champs{CRE::trespCAS, CRE::trespParente, CRE::trespProvince};
  if (reserves) champs.Inclure(CRE::trespLogin);
  for (int i = 0; i < 2; ++i) {
    FResp[i] = Declarer(std::make_unique<TChampImportResponsable>(base, champs, false,
                                                                  QString::fromLatin1(cSuffixesResponsables[i]),
                                                                  QString::fromLatin1(cRacinesResponsables[i])));
    // The guardian fields make their own writes, so they report reserved changes through this
    // callback to reach the same journal as the student's. It captures this, so a field must not
    // call it once the import is gone.
    FResp[i]->SetJournal([this](uint32_t ANumero, const QString& AColonne) {
      JournaliserChangementReserve(QStringLiteral("Responsable"), ANumero, AColonne);
    });
  }
}

// Reads the choice to remove earlier assignments. Options of another class leave it at false, so
// nothing is removed unless it was asked for explicitly.
void TImportEleve::PreparerImport(const TOptionsFormatImportExport& AOptions) {
  TImportKS::PreparerImport(AOptions);
  const auto* options = dynamic_cast<const TOptionsFormatImportKS*>(&AOptions);
  FDetruireAffectationEtudiant = options && options->DetruireAffectationEtudiant();
}

// Resets what lasts for a whole run. The family field keeps state across lines, so it is restarted
// here rather than for each line.
void TImportEleve::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportKS::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
  FFamille->InitialiserImport(ACorresp);
}

// Trimmed text of a field, or an empty one when the line does not give it. Callers can therefore
// test isEmpty alone for an absent column and for a cell of spaces.
QString TImportEleve::Texte(const TCorrespondanceImport& ACorresp, const TChampImportString* AChamp) const {
  return ChampDonne(ACorresp, AChamp) ? AChamp->Val().trimmed() : QString();
}

// Tells whether the line's identifiers contradict the student found. An identifier conflicts when
// it differs from the student's and either somebody holds it or the student already has another.
// If the student has no CAS and nobody holds "abc", a line with "abc" is accepted; if the student
// has "xyz", it is a conflict.
bool TImportEleve::Conflit(const TCorrespondanceImport& ACorresp, uint32_t AEleve) const {
  TBaseXiKS& base = GetFXiBase();
  const TypeEleve* eleve = static_cast<const TypeEleve*>(base.XiEleve()->GetDonneesArticle(AEleve));
  // A student that cannot be read counts as a conflict, so the caller does not go on with that
  // number.
  if (!eleve) return true;
  const TRequetesEleves& requetes = *base.Requetes().Eleves;
  const QString cas = Texte(ACorresp, FCAS);
  if (!cas.isEmpty()) {
    // The CAS identifier is not read from the student's record but through the display queries,
    // and it is compared without case. The UID and the national number below are compared exactly.
    const QString casEleve = base.RequetesVisu().Eleve->GetIdentifiantCAS(AEleve);
    if ((requetes.ChercherEleveParIdentifiantCAS(cas) || !casEleve.isEmpty()) && !LoginsElevesEgaux(casEleve, cas))
      return true;
  }
  const QString uid = Texte(ACorresp, FIdent);
  if (!uid.isEmpty() && (requetes.ChercherEleveParIdentifiant(uid) || !eleve->Identifiant.isEmpty()) &&
      eleve->Identifiant != uid)
    return true;
  const QString nni = Texte(ACorresp, FNumNation);
  if (!nni.isEmpty()) {
    TypeEleve cle;
    cle.NumeroNational = nni;
    // The holder may be the student examined; the comparison on the next line then finds equal
    // numbers and reports no conflict.
    const bool porte = !base.XiEleve()->IndexNumeroNational()->Numeros(cle, 1).empty();
    if ((porte || !eleve->NumeroNational.isEmpty()) && eleve->NumeroNational != nni) return true;
  }
  return false;
}

// Creates a student from the surname and whatever the line gives of first name, birth date and
// sex. Absent values go in as empty text, empty date and false. A refusal by the service gives 0
// and leaves AEstCree untouched.
uint32_t TImportEleve::Creer(const TCorrespondanceImport& ACorresp, const QString& ANom, bool& AEstCree) {
  uint32_t cree = 0;
  const QString prenom = Texte(ACorresp, FPrenom);
  const TDateTime date = ChampDonne(ACorresp, FDateNaiss) ? FDateNaiss->Val() : TDateTime();
  const bool sexe = ACorresp.ConcerneChamp(FSexe) && FSexe->Val();
  if (!AppelProtege([&] { ServiceEleve(GetFXiBase())->Creer(ANom, prenom, date, sexe, cree); })) return 0;
  AEstCree = cree != 0;
  return cree;
}

// Searches on the surname, narrowed by the first name and birth date when the line has them. A
// match is kept only when it is the single one; when the search is ambiguous a new student is
// created and marked as a homonym instead of choosing one at random.
uint32_t TImportEleve::ChercherParNom(const TCorrespondanceImport& ACorresp, bool& AEstCree, bool& AHomonyme) {
  TXiEleve& eleves = *GetFXiBase().XiEleve();
  const QString nom = Texte(ACorresp, FNom);
  QString prenom = Texte(ACorresp, FPrenom);
  TDateTime date = ChampDonne(ACorresp, FDateNaiss) ? FDateNaiss->Val() : TDateTime();
  const bool avecPrenom = !prenom.isEmpty();
  const bool avecDate = date > 0;
  // Builds a search key. The number given to Numeros is how many leading parts of the index are
  // compared: 1 for the surname alone, 2 with the date or first name, 3 for the whole identity.
  const auto cle = [&](const QString& APrenom, TDateTime ADate) {
    TypeEleve e;
    e.Nom = nom;
    e.Prenom = APrenom;
    e.InfoNaissance.Date = ADate;
    return e;
  };
  const auto nomDate = [&](TDateTime ADate) { return eleves.IndexNomDateNaissance()->Numeros(cle({}, ADate), 2); };
  const auto nomPrenom = [&](const QString& APrenom) { return eleves.IndexNomPrenom()->Numeros(cle(APrenom, 0), 2); };
  const TCardinalDynArray duNom = eleves.IndexNomPrenom()->Numeros(cle({}, 0), 1);
  const auto lire = [&](uint32_t ANumero) { return eleves.Lire(ANumero); };
  uint32_t trouve = 0;
  // Nobody has this surname, so the new student is not a homonym and AHomonyme stays as it was.
  if (duNom.empty()) return Creer(ACorresp, nom, AEstCree);
  if (!avecPrenom && !avecDate) {
    // With only a surname to go on, two students called the same leave trouve at 0, and the line
    // ends in a creation marked as homonym.
    if (duNom.size() == 1) trouve = duNom[0];
  } else if (avecDate && !avecPrenom) {
    const TCardinalDynArray memeDate = nomDate(date);
    if (memeDate.size() == 1)
      trouve = memeDate[0];
    else if (duNom.size() == 1 && lire(duNom[0]).InfoNaissance.Date > 0)
      trouve = duNom[0];
  } else if (avecPrenom && !avecDate) {
    const TCardinalDynArray memePrenom = nomPrenom(prenom);
    if (memePrenom.size() == 1)
      trouve = memePrenom[0];
    else if (duNom.size() == 1 && lire(duNom[0]).Prenom.trimmed().isEmpty())
      trouve = duNom[0];
  } else {
    // Surname, first name and date together. One exact match settles it; none or several leads to
    // the looser searches below.
    const TCardinalDynArray exacts = eleves.IndexIdentite()->Numeros(cle(prenom, date), 3);
    if (exacts.size() == 1) {
      trouve = exacts[0];
    } else {
      if (duNom.size() == 1) {
        const TypeEleve seul = lire(duNom[0]);
        if (seul.InfoNaissance.Date > 0 && seul.Prenom.trimmed().isEmpty()) trouve = duNom[0];
        prenom = seul.Prenom;
        date = seul.InfoNaissance.Date;
      }
      if (!trouve) {
        const TCardinalDynArray memeDate = nomDate(date);
        if (memeDate.size() == 1) {
          const TypeEleve e = lire(memeDate[0]);
          if (e.Prenom.trimmed().isEmpty()) trouve = memeDate[0];
          prenom = e.Prenom;
          date = e.InfoNaissance.Date;
        } else if (memeDate.empty()) {
          const TCardinalDynArray memePrenom = nomPrenom(prenom);
          if (memePrenom.size() == 1 && lire(memePrenom[0]).InfoNaissance.Date > 0) trouve = memePrenom[0];
        }
      }
    }
  }
  // A student found by name must still agree with the identifiers on the line. Unlike a search by
  // identifier, which refuses the line on a conflict, a conflict here means another person with
  // the same name, who is created.
  if (trouve && !Conflit(ACorresp, trouve)) return trouve;
  AHomonyme = true;
  return Creer(ACorresp, nom, AEstCree);
}

// Finds the line's student by CAS, then UID, then national number, then name. The first identifier
// that somebody holds decides; one that nobody holds lets the search go on. Only the search by
// name can create a student.
uint32_t TImportEleve::ChercherOuCreerEleve(const TCorrespondanceImport& ACorresp, bool& AEstCree, bool& AHomonyme,
                                            bool& ARefuse) {
  TBaseXiKS& base = GetFXiBase();
  const TRequetesEleves& requetes = *base.Requetes().Eleves;
  // Ends a search by identifier. If the student found contradicts another identifier of the line,
  // for example a known CAS with someone else's UID, the line is refused and the remaining keys
  // are not tried.
  const auto parIdentifiant = [&](uint32_t AEleve) {
    if (AEleve && Conflit(ACorresp, AEleve)) {
      ARefuse = true;
      return uint32_t(0);
    }
    return AEleve;
  };
  if (const QString cas = Texte(ACorresp, FCAS); !cas.isEmpty()) {
    if (const uint32_t e = requetes.ChercherEleveParIdentifiantCAS(cas)) return parIdentifiant(e);
  }
  if (const QString uid = Texte(ACorresp, FIdent); !uid.isEmpty()) {
    if (const uint32_t e = requetes.ChercherEleveParIdentifiant(uid)) return parIdentifiant(e);
  }
  if (const QString nni = Texte(ACorresp, FNumNation); !nni.isEmpty()) {
    TypeEleve cle;
    cle.NumeroNational = nni;
    const TCardinalDynArray porteurs = base.XiEleve()->IndexNumeroNational()->Numeros(cle, 1);
    if (!porteurs.empty()) return parIdentifiant(porteurs[0]);
  }
  if (!Texte(ACorresp, FNom).isEmpty()) return ChercherParNom(ACorresp, AEstCree, AHomonyme);
  // No identifier matched and there is no surname to create a student with; ValiderTuple rejects
  // the line on this 0.
  return 0;
}

// Handles one line from end to end and returns whether it was accepted. An exception from any step
// is caught here and rejects this line only, so it does not stop the import.
bool TImportEleve::ValiderTuple(int32_t, TCorrespondanceImport& ACorresp, const TypeHandlerImportExport&) {
  // A simulation accepts the line before any search, because the search itself can create a
  // student.
  if (FEnSimulation) return true;
  try {
    bool cree = false, homonyme = false, refuse = false;
    const uint32_t eleve = ChercherOuCreerEleve(ACorresp, cree, homonyme, refuse);
    if (!eleve || refuse) return false;
    // Homonyms are counted under their own name, so the report sets them apart from ordinary
    // creations.
    if (cree) AjouterCreationEntite(homonyme ? QStringLiteral("EleveHomonyme") : QStringLiteral("Eleve"), true);
    bool change = false;
    if (!TransfererEleve(ACorresp, eleve, change)) return false;
    // the previous assignments go only once the line went through
    if (!cree && FDetruireAffectationEtudiant) RetirerAffectations(eleve);
    // AffecterEleve has to stay on the left of the ||. With change first, a student whose fields
    // had already changed would short-circuit the call and get no assignment.
    if (ChampDonne(ACorresp, FDiplomeNom) || ChampDonne(ACorresp, FDiplomeID)) change = AffecterEleve(ACorresp, eleve) || change;
    // A student created by this line is counted as a creation only, even though the transfer also
    // sets change.
    if (!cree && change) AjouterModificationEntite(QStringLiteral("Eleve"), true);
    for (int i = 0; i < 2; ++i) {
      // An absent or empty guardian column leaves that guardian's existing link alone.
      if (!ACorresp.ConcerneChamp(FResp[i]) || !FResp[i]->ValeurEstRenseignee()) continue;
      QStringList autres;
      bool modifie = false, responsableCree = false;
      // The last argument is the guardian's rank, 1 or 2, taken from the loop index.
      const uint32_t responsable = FResp[i]->ChercherOuCreerEtAssocierUnResponsable(
          ACorresp, eleve, autres, modifie, responsableCree, uint32_t(i + 1));
      // Entities created along the way for the guardian are counted even when no guardian comes
      // out of the call.
      for (const QString& entite : autres) AjouterCreationEntite(entite, false);
      if (!responsable) continue;
      if (responsableCree)
        AjouterCreationEntite(QStringLiteral("Responsable"), false);
      else if (modifie)
        AjouterModificationEntite(QStringLiteral("Responsable"), false);
    }
    return true;
  } catch (const Exception&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

// Writes the line's values to the student, one service call per field that differs. Most steps
// depend on chaine: the first refusal stops those that follow and makes the method return false.
// AChange tells the caller whether something was written.
bool TImportEleve::TransfererEleve(const TCorrespondanceImport& ACorresp, uint32_t AEleve, bool& AChange) {
  TBaseXiKS& base = GetFXiBase();
  TXiEleve& eleves = *base.XiEleve();
  const TRequetesEleves& requetes = *base.Requetes().Eleves;
  TRequetesVisuEleve& visu = *base.RequetesVisu().Eleve;
  const Ptr<IServiceEleve> service = ServiceEleve(base);
  // State of the student before the transfer. The comparisons below use this copy, and the writes
  // made meanwhile do not refresh it.
  TypeEleve e = eleves.Lire(AEleve);
  bool chaine = true;
  // a step that sets the chain: runs while it holds, its success the chain's
  const auto etape = [&](bool ACondition, auto&& AAppel) {
    if (!chaine || !ACondition) return;
    chaine = AppelProtege(AAppel);
    if (chaine) AChange = true;
  };
  // For services that return their refusal instead of throwing it. The error result is turned into
  // an exception, so that etape sees it as a failure like the others.
  const auto etapeResultat = [&](bool ACondition, auto&& AAppel) {
    etape(ACondition, [&] {
      if (ResultatEleveEnErreur(AAppel())) throw Exception(QStringLiteral("refus"));
    });
  };
  // a reference looked up or created, counted under AEntite; 0 skips the step
  const auto reference = [&](const QString& ATexte, const char* AEntite, auto&& AChercherOuCreer) -> uint32_t {
    bool cree = false;
    uint32_t numero = 0;
    if (!AppelProtege([&] { numero = AChercherOuCreer(base, ATexte, cree); })) return 0;
    if (cree) AjouterCreationEntite(QString::fromLatin1(AEntite), false);
    return numero;
  };
  // A value equal to the current one is skipped, which avoids a useless write and keeps an
  // unchanged student from being counted as modified.
  const auto differe = [&](const TChampImportString* AChamp, const QString& AActuel) {
    return ChampDonne(ACorresp, AChamp) && AChamp->Val() != AActuel;
  };

  // 1.-3. name, first name, civility
  etape(differe(FNom, e.Nom), [&] { service->ModifierNom(AEleve, FNom->Val()); });
  etape(differe(FPrenom, e.Prenom), [&] { service->ModifierPrenom(AEleve, FPrenom->Val()); });
  if (chaine && ChampDonne(ACorresp, FCivilite) && FCivilite->Val() != visu.GetCivilite(AEleve)) {
    if (const uint32_t civilite = reference(FCivilite->Val(), "Civilite", ChercherOuCreerCivilite))
      chaine = AppelProtege([&] { service->ModifierCivilite(AEleve, civilite); });
  }
  // 4.-7. the identifiers, kept for an administrator's or an automatic import
  if (chaine && ChangementsReservesPermis()) {
    // Failures on the UID and the CAS are counted as ErrUid or ErrIdCAS and leave chaine alone, so
    // the other fields are still transferred. The login and the password go through etape and do
    // stop the chain.
    const QString nouvelUid = Texte(ACorresp, FNewId);
    const QString uid = Texte(ACorresp, FIdent);
    // The NEW_UID column may replace an existing identifier. The UID column only fills an empty
    // one: with "A1" stored, UID "A1" serves to find the student and NEW_UID "B2" changes it to
    // "B2".
    if (!nouvelUid.isEmpty() && nouvelUid != e.Identifiant) {
      const uint32_t porteur = requetes.ChercherEleveParIdentifiant(nouvelUid);
      // The holder is checked first, and the || keeps the service from being called when another
      // student has the identifier. The student itself as holder is no obstacle.
      if ((porteur && porteur != AEleve) ||
          !AppelProtege([&] { service->ModifierIdentifiant(AEleve, nouvelUid); })) {
        AjouterModificationEntite(QStringLiteral("ErrUid"), false);
      } else {
        JournaliserChangementReserve(QStringLiteral("Eleve"), AEleve, QStringLiteral("UID"));
        AChange = true;
      }
    } else if (!uid.isEmpty() && e.Identifiant.isEmpty()) {
      if (AppelProtege([&] { service->ModifierIdentifiant(AEleve, uid); })) {
        JournaliserChangementReserve(QStringLiteral("Eleve"), AEleve, QStringLiteral("UID"));
        AChange = true;
      } else {
        AjouterModificationEntite(QStringLiteral("ErrUid"), false);
      }
    }
    const QString casActuel = visu.GetIdentifiantCAS(AEleve);
    const QString nouveauCAS = Texte(ACorresp, FNewCAS);
    const QString cas = Texte(ACorresp, FCAS);
    // Same rule as for the UID, except that the comparison ignores case: a new CAS that differs
    // only in case is not written.
    if (!nouveauCAS.isEmpty() && !LoginsElevesEgaux(nouveauCAS, casActuel)) {
      const uint32_t porteur = requetes.ChercherEleveParIdentifiantCAS(nouveauCAS);
      const bool pose = !(porteur && porteur != AEleve) && AppelProtege([&] {
        if (!casActuel.isEmpty()) service->ModifierIdentifiantCAS(AEleve, TypeLoginChiffre{});
        service->ModifierIdentifiantCAS(AEleve, LoginEleveChiffre(nouveauCAS));
      });
      if (pose) {
        JournaliserChangementReserve(QStringLiteral("Eleve"), AEleve, QStringLiteral("CAS"));
        AChange = true;
      } else {
        AjouterModificationEntite(QStringLiteral("ErrIdCAS"), false);
      }
    } else if (!cas.isEmpty() && casActuel.isEmpty()) {
      // The CAS column fills an empty identifier, but not with one that another student holds.
      const uint32_t porteur = requetes.ChercherEleveParIdentifiantCAS(cas);
      if (!(porteur && porteur != AEleve) &&
          AppelProtege([&] { service->ModifierIdentifiantCAS(AEleve, LoginEleveChiffre(cas)); })) {
        JournaliserChangementReserve(QStringLiteral("Eleve"), AEleve, QStringLiteral("CAS"));
        AChange = true;
      } else {
        AjouterModificationEntite(QStringLiteral("ErrIdCAS"), false);
      }
    }
    const QString login = Texte(ACorresp, FIdCnx);
    if (!login.isEmpty() && !LoginsElevesEgaux(login, visu.GetLogin(AEleve))) {
      etape(true, [&] { service->ModifierIdentifiantConnexion(AEleve, LoginEleveChiffre(login)); });
      // chaine is true here only if the write has just succeeded, so a refused change is not
      // journalled. The journal gets the column name, not the value.
      if (chaine) JournaliserChangementReserve(QStringLiteral("Eleve"), AEleve, QStringLiteral("IdCnx"));
    }
    if (chaine && ChampDonne(ACorresp, FMdp)) {
      // compared through the stored enciphered form, never read back
      TXiAuthentifiant& logins = *base.XiAuthentifiant();
      // A student without a login row gives 0; identique is then false and the password is
      // written.
      const uint32_t ligne = requetes.GetAuthentifiantDEleve(AEleve);
      const bool identique =
          ligne && logins.ArticleExiste(ligne) && logins.Lire(ligne).MotDePasse.EgalAValeurEnClair(FMdp->Val());
      if (!identique) {
        TypeMotDePasseChiffre motDePasse;
        motDePasse.SetValeurEnClair(FMdp->Val());
        etape(true, [&] { service->ModifierMotDePasse(AEleve, motDePasse, true); });
        if (chaine) JournaliserChangementReserve(QStringLiteral("Eleve"), AEleve, QStringLiteral("MDP"));
      }
    }
  }
  // 8. the national number: one another student holds is not set
  if (chaine && differe(FNumNation, e.NumeroNational)) {
    TypeEleve cle;
    cle.NumeroNational = FNumNation->Val();
    Ptr<IResultat> resultat;
    // The current number was ruled out by differe, so any holder found is another student. The
    // order of the || matters: resultat is filled by the call before it is tested. A refusal is
    // counted and does not break the chain.
    if (!eleves.IndexNumeroNational()->Numeros(cle, 1).empty() ||
        !AppelProtege([&] { resultat = service->ModifierNumeroNational(AEleve, FNumNation->Val()); }) ||
        ResultatEleveEnErreur(resultat))
      AjouterCreationEntite(QStringLiteral("Mauvais NNI"), false);
    else
      AChange = true;
  }
  // 9.-14.
  etape(differe(FNomJF, e.NomJF), [&] { service->ModifierNomJF(AEleve, FNomJF->Val()); });
  etape(differe(FEmail, e.Email), [&] { service->ModifierEmail(AEleve, FEmail->Val()); });
  etape(ChampDonne(ACorresp, FDateNaiss) && FDateNaiss->Val() != e.InfoNaissance.Date,
        [&] { service->ModifierDate(AEleve, FDateNaiss->Val()); });
  // A boolean has no empty value to compare with, so the test is whether the line concerns the
  // column.
  etape(ACorresp.ConcerneChamp(FSexe) && FSexe->Val() != bool(e.InfoNaissance.Sexe),
        [&] { service->ModifierSexe(AEleve, FSexe->Val()); });
  // Two checks in a row: the label first, to avoid the lookup, then the number, since a different
  // label may lead to the country already recorded. The same pattern serves for the birthplace,
  // town, province, country and admission mode.
  if (chaine && ChampDonne(ACorresp, FNation) && FNation->Val() != visu.LibelleNationalite(AEleve)) {
    if (const uint32_t pays = reference(FNation->Val(), "Nationalite", ChercherOuCreerNationalite))
      etape(pays != e.InfoNaissance.Nationalite, [&] { service->ModifierPays(AEleve, pays); });
  }
  if (chaine && ChampDonne(ACorresp, FLieuNaiss) && FLieuNaiss->Val() != visu.LibelleLieuNaissance(AEleve)) {
    if (const uint32_t lieu = reference(FLieuNaiss->Val(), "Lieu", ChercherOuCreerLieu))
      etape(lieu != e.InfoNaissance.NumeroLieu, [&] { service->ModifierLieu(AEleve, lieu); });
  }
  // 15. the insurance, whatever the chain: each sub-step its own success; a
  // chain broken before stays broken (a refused write is never reported as
  // accepted)
  if (ACorresp.ConcerneChamp(FAssure)) {
    const bool avant = chaine;
    const auto assurance = [&](bool ACondition, auto&& AAppel) {
      if (!ACondition) return;
      chaine = AppelProtege(AAppel);
      AChange = true;
    };
    const auto resultat = [&](Ptr<IResultat> AResultat) {
      if (ResultatEleveEnErreur(AResultat)) throw Exception(QStringLiteral("refus"));
    };
    // The insurance values are sent without being compared with the current ones. Calls that
    // return a result are wrapped in resultat; the calls for the insurer, the mutual insurer and
    // the reason signal a refusal by exception alone.
    assurance(ChampDonne(ACorresp, FNoSS), [&] { resultat(service->ModifierNumeroSecuriteS(AEleve, FNoSS->Val())); });
    assurance(ChampDonne(ACorresp, FCleSS), [&] { resultat(service->ModifierCleSecuriteS(AEleve, FCleSS->Val())); });
    if (ChampDonne(ACorresp, FRespC))
      if (const uint32_t n = reference(FRespC->Val(), "CieAss", ChercherOuCreerAssurance))
        assurance(true, [&] { service->ModifierAssurance(AEleve, n); });
    assurance(ChampDonne(ACorresp, FContrat), [&] { resultat(service->ModifierNumeroContrat(AEleve, FContrat->Val())); });
    if (ChampDonne(ACorresp, FMut))
      if (const uint32_t n = reference(FMut->Val(), "Mutuelle", ChercherOuCreerMutuelle))
        assurance(true, [&] { service->ModifierMutuelle(AEleve, n); });
    // Written as soon as the line concerns the column, so a cell read as state 0 is written too.
    assurance(ACorresp.ConcerneChamp(FCotise),
              [&] { resultat(service->ModifierCotisation(AEleve, TypeCotisation(FCotise->Val()))); });
    if (ChampDonne(ACorresp, FMotifNC))
      if (const uint32_t n = reference(FMotifNC->Val(), "RaisonNc", ChercherOuCreerMotifCotisation))
        assurance(true, [&] { service->ModifierMotifCotisation(AEleve, n); });
    chaine = chaine && avant;
  }
  // 16.-30. address, telephones, the year's data
  etape(differe(FAdresse[0], e.Adresse.Adresse1), [&] { service->ModifierAdresse1(AEleve, FAdresse[0]->Val()); });
  etape(differe(FAdresse[1], e.Adresse.Adresse2), [&] { service->ModifierAdresse2(AEleve, FAdresse[1]->Val()); });
  etape(differe(FAdresse[2], e.Adresse.Adresse3), [&] { service->ModifierAdresse3(AEleve, FAdresse[2]->Val()); });
  etape(differe(FAdresse[3], e.Adresse.Adresse4), [&] { service->ModifierAdresse4(AEleve, FAdresse[3]->Val()); });
  etape(differe(FCodePostal, e.Adresse.CodePostal), [&] { service->ModifierCodePostal(AEleve, FCodePostal->Val()); });
  if (chaine && ChampDonne(ACorresp, FVille) && FVille->Val() != visu.GetVille(AEleve)) {
    // Towns use the same lookup as birthplaces, but are counted under their own name.
    if (const uint32_t ville = reference(FVille->Val(), "Ville", ChercherOuCreerLieu))
      etape(ville != e.Adresse.Ville, [&] { service->ModifierVille(AEleve, ville); });
  }
  if (chaine && ChampDonne(ACorresp, FProvince) && FProvince->Val() != visu.GetProvince(AEleve)) {
    if (const uint32_t province = reference(FProvince->Val(), "Province", ChercherOuCreerProvince))
      etape(province != e.Adresse.NumeroProvince, [&] { service->ModifierProvinceAdresse(AEleve, province); });
  }
  if (chaine && ChampDonne(ACorresp, FPays) && FPays->Val() != visu.GetPays(AEleve)) {
    if (const uint32_t pays = reference(FPays->Val(), "Pays", ChercherOuCreerPays))
      etape(pays != e.Adresse.NumeroPays, [&] { service->ModifierPaysAdresse(AEleve, pays); });
  }
  etape(differe(FTelFixe, e.Telephone.Fixe), [&] { service->ModifierTelephoneFixe(AEleve, FTelFixe->Val()); });
  etape(differe(FIndicatif, e.Telephone.Portable.Indicatif),
        [&] { service->ModifierTelephonePortableIndicatif(AEleve, FIndicatif->Val()); });
  etape(differe(FPortable, e.Telephone.Portable.Numero),
        [&] { service->ModifierTelephonePortable(AEleve, FPortable->Val()); });
  // This service call returns its refusal as a result, hence etapeResultat and not etape.
  etapeResultat(ACorresp.ConcerneChamp(FAvecSMS) && FAvecSMS->Val() != bool(e.AvecReceptionSMS),
                [&] { return service->ModifierReceptionSMS(AEleve, FAvecSMS->Val()); });
  etape(ACorresp.ConcerneChamp(FRedouble) && FRedouble->Val() != bool(e.InfoAnnee.Redoublant),
        [&] { service->ModifierRedoublant(AEleve, FRedouble->Val()); });
  etape(differe(FCursus, e.InfoAnnee.Cursus), [&] { service->ModifierCursus(AEleve, FCursus->Val()); });
  if (chaine && ChampDonne(ACorresp, FAdmission) && FAdmission->Val() != visu.LibelleModaliteAdmission(AEleve)) {
    if (const uint32_t mode = reference(FAdmission->Val(), "Admission", ChercherOuCreerModaliteAdmission))
      etape(mode != e.InfoAnnee.NumeroModaliteAdmission, [&] { service->ModifierModaliteAdmission(AEleve, mode); });
  }
  // 31. the families
  if (chaine && ChampDonne(ACorresp, FFamille)) FFamille->CreerEtAssocierFamilles(AEleve);
  return chaine;
}

// ---------------------------------------------------------------------------
// Assignments

void TImportEleve::RetirerAffectations(uint32_t AEleve) {
  // Takes the student out of the classes, TD groups and options held so far. ValiderTuple calls it
  // before AffecterEleve, so the line's own assignments are not removed.
  TBaseXiKS& base = GetFXiBase();
  TXiRelationRessourceEleve& liens = *base.XiRelationRessourceEleve();
  const Ptr<IServiceEleve> service = ServiceEleve(base);
  for (const uint32_t lien : liens.IdentsParEleve(AEleve)) {
    // The list of links was read before the loop, and a removal made in an earlier pass may
    // already have deleted this one.
    if (!liens.ArticleExiste(lien)) continue;
    const TypeRelationRessourceEleve r = liens.Lire(lien);
    // Links to other kinds of resources are kept.
    if (r.GenreRessource != G::Classe && r.GenreRessource != G::TD && r.GenreRessource != G::Option) continue;
    // Each removal is protected separately, and its outcome is ignored, so one refusal does not
    // keep the other links from being removed.
    AppelProtege([&] {
      service->RetirerDeLaRessource(AEleve, r.NumeroRessource, true, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    });
  }
}

// Finds or creates the promotion, partition and part named at the current position. The name and
// code fields must have been prepared for that position first, as AffecterEleve does, because the
// names are read from them and not passed in.
uint32_t TImportEleve::ChercherOuCreerParNoms(TypeGenreRessource AGenre, bool& ACreeAuMoinsUn) {
  bool partie = false, partition = false, promotion = false;
  uint32_t ressource = 0;
  if (!AppelProtege([&] {
        ressource = ChercherOuCreerRessourcePromotion(GetFXiBase(), AGenre, FDiplomeNom->Diplome(), FDiplomeCode->Diplome(),
                                                      FDiplomeNom->Partition(), FDiplomeNom->Partie(),
                                                      FDiplomeCode->Partie(), partie, partition, promotion);
      }))
    return 0;
  // One call can create up to three levels; each is counted by itself, the lowest as a TD or an
  // option depending on the genre.
  if (promotion) AjouterCreationEntite(QStringLiteral("Diplome"), false);
  if (partition) AjouterCreationEntite(QStringLiteral("Partition"), false);
  if (partie) AjouterCreationEntite(AGenre == G::TD ? QStringLiteral("TD") : QStringLiteral("Option"), false);
  ACreeAuMoinsUn = promotion || partition || partie;
  return ressource;
}

// Returns the number of the link between the student and the resource, creating it if needed, or 0
// if the resource cannot be read or the insertion is refused. AEstCree is set only for an
// insertion.
uint32_t TImportEleve::ChercherOuCreerAffectation(uint32_t AEleve, uint32_t ARessource, TDateTime AEntree,
                                                  bool& AEstCree) {
  TBaseXiKS& base = GetFXiBase();
  const TypeRessource* ressource = static_cast<const TypeRessource*>(base.XiRessource()->GetDonneesArticle(ARessource));
  if (!ressource) return 0;
  TXiRelationRessourceEleve& liens = *base.XiRelationRessourceEleve();
  // Searches on the whole key of genre, resource and student, so at most the first matching link
  // is used.
  const auto chercher = [&]() -> uint32_t {
    TypeRelationRessourceEleve cle;
    cle.GenreRessource = ressource->Genre;
    cle.NumeroRessource = ARessource;
    cle.NumeroEleve = AEleve;
    const TCardinalDynArray trouves = liens.IndexGenreRessourceEleve()->Numeros(cle, 3);
    return trouves.empty() ? 0 : trouves[0];
  };
  const Ptr<IServiceEleve> service = ServiceEleve(base);
  uint32_t lien = chercher();
  if (!lien) {
    uint32_t cree = 0;
    if (!AppelProtege([&] { service->InsererDansLaRessource(AEleve, ARessource, AEntree, cree); })) return 0;
    AEstCree = true;
    // The link is searched again after the insertion, so the number returned is the one found in
    // the index.
    return chercher();
  }
  // Date 0 means that no entry date was given, and the existing one is kept. If the change of date
  // is refused, the link is still returned, because the assignment itself stands.
  if (AEntree != 0 && liens.Lire(lien).DateEntree != AEntree)
    AppelProtege([&] { service->ModifierDateEntreeDansLaPromoEleve(lien, AEntree, true); });
  return lien;
}

// Goes through the assignment lists position by position, finds or creates each resource, then
// sets the link and its dates. A position without a usable resource is skipped and the others go
// on.
bool TImportEleve::AffecterEleve(const TCorrespondanceImport& ACorresp, uint32_t AEleve) {
  TBaseXiKS& base = GetFXiBase();
  const bool parUid = ChampDonne(ACorresp, FDiplomeID);
  const bool avecNom = ChampDonne(ACorresp, FDiplomeNom);
  const bool avecCode = ChampDonne(ACorresp, FDiplomeCode);
  // The lists are matched by position, so an identifier list of 2 with a name list of 3 has no
  // reliable pairing. The whole assignment is dropped before anything is written.
  if (parUid && avecNom && FDiplomeID->NbValeurs() != FDiplomeNom->NbValeurs()) return false;
  if (avecNom && avecCode && FDiplomeNom->NbValeurs() != FDiplomeCode->NbValeurs()) return false;
  const bool avecEntree = ChampDonne(ACorresp, FDiplomeDtDeb);
  const bool avecSortie = ChampDonne(ACorresp, FDiplomeDtFin);
  const Ptr<IServiceEleve> service = ServiceEleve(base);
  TXiRelationRessourceEleve& liens = *base.XiRelationRessourceEleve();
  bool change = false;
  // The identifier list sets the number of positions when it is given, otherwise the name list
  // does. ValiderTuple makes sure that at least one of them is there.
  const int32_t positions = parUid ? FDiplomeID->NbValeurs() : FDiplomeNom->NbValeurs();
  for (int32_t i = 0; i < positions; ++i) {
    // The name field holds the values of one position at a time and is prepared again on each
    // pass; -1 is used when the line has no name column.
    if (avecNom) FDiplomeNom->PreparerValeurs(i);
    else FDiplomeNom->PreparerValeurs(-1);
    const bool nomDonne = avecNom && !FDiplomeNom->Diplome().isEmpty();
    uint32_t ressource = 0;
    bool creations = false;
    const QString uid = parUid ? FDiplomeID->GetValeur(i).trimmed() : QString();
    if (!uid.isEmpty()) {
      // The identifier comes first. If it is known, the name only serves to confirm it; if it is
      // unknown, the resource is looked up or created from the name.
      ressource = ChercherPromotionOuTDOptionParIdentifiant(base, uid);
      if (ressource) {
        const TypeRessource r = base.XiRessource()->Lire(ressource);
        // A code is split according to the genre, taken here from the resource found. In the
        // branches without a known resource it comes from the name instead.
        if (avecCode) FDiplomeCode->PreparerValeurCode(i, r.Genre);
        else FDiplomeCode->PreparerValeurs(-1);
        if (nomDonne) {
          // A class is compared with the promotion part of the name, a group or option with its
          // last part; an equal non-empty code will also do. An identifier leading to class "L1"
          // with the name "L2" and no code does not match, and the position is skipped.
          const bool correspond =
              r.Genre == G::Classe
                  ? (r.Nom == FDiplomeNom->Diplome() || (!r.Code.isEmpty() && r.Code == FDiplomeCode->Diplome()))
                  : (r.Nom == FDiplomeNom->Partie() || (!r.Code.isEmpty() && r.Code == FDiplomeCode->Partie()));
          if (!correspond) ressource = 0;
        }
      } else if (nomDonne) {
        if (avecCode) FDiplomeCode->PreparerValeurCode(i, FDiplomeNom->Genre());
        else FDiplomeCode->PreparerValeurs(-1);
        ressource = ChercherOuCreerParNoms(FDiplomeNom->Genre(), creations);
      }
    } else if (nomDonne) {
      if (avecCode) FDiplomeCode->PreparerValeurCode(i, FDiplomeNom->Genre());
      else FDiplomeCode->PreparerValeurs(-1);
      ressource = ChercherOuCreerParNoms(FDiplomeNom->Genre(), creations);
    }
    if (!ressource) continue;
    TDateTime entree = avecEntree ? FDiplomeDtDeb->GetValeur(i) : TDateTime();
    // An entry date outside the school year becomes 0, that is, no date: the assignment is still
    // made and an existing link keeps its date.
    if (entree < FPremiereDate || entree > FDerniereDate) entree = 0;
    bool cree = false;
    const uint32_t lien = ChercherOuCreerAffectation(AEleve, ressource, entree, cree);
    // Only a new link counts as a change at this point; finding an existing one does not.
    if (cree) change = true;
    if (!lien || !avecSortie) continue;
    const TDateTime sortie = FDiplomeDtFin->GetValeur(i);
    // An exit date that is missing or outside the year is ignored, and the link keeps the one it
    // has.
    if (sortie == 0 || sortie < FPremiereDate || sortie > FDerniereDate) continue;
    if (parUid) {
      AppelProtege([&] { service->ModifierDateSortieDansLaPromoEleve(lien, sortie, true); });
    } else if (liens.Lire(lien).DateSortie != sortie) {
      if (AppelProtege([&] { service->ModifierDateSortieDansLaPromoEleve(lien, sortie, true); })) change = true;
    }
  }
  return change;
}

// The lines were already written one by one in ValiderTuple. What remains for the end is to count
// the families created by the family field during the run.
void TImportEleve::ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) {
  CompterCreationsFamilles(*FFamille);
}

}  // namespace ks
