// The internships' view table, its shared readings, and the three exports.
#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <tuple>

#include "core/objects/ChainesRessources.h"
#include "core/text/Collation.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/ChampsListes.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/product/ChampsExportRessources.h"
#include "importexport/tables/ChampsExportKS.h"
#include "importexport/tables/Stages.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TypesParametres.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Stage.h"

namespace ks {

// Builds the internships' 53-row view table and turns companies, masters and internships into
// export lines. Small path and column tables drive the declaration of the fields, and the same
// paths then serve as keys when a record's values are written. An export runs in a fixed order:
// the fields are declared, the initialisation loads the record numbers and resets the counters,
// then each call for the next line fills the fields for one line until the list runs out. The
// filling of companies and masters is shared by the base class, so the internships reuse it inside
// their composites.
KS_CHAINE_RESSOURCE(Stages, LibNUMERO, "N° d'enregistrement")
KS_CHAINE_RESSOURCE(Stages, LibSUJET, "Sujet")
KS_CHAINE_RESSOURCE(Stages, LibSEleve, "Etudiant")
KS_CHAINE_RESSOURCE(Stages, LibNomELEVE, "Etudiant - Nom")
KS_CHAINE_RESSOURCE(Stages, LibPrenomELEVE, "Etudiant - Prénom")
KS_CHAINE_RESSOURCE(Stages, LibDDNELEVE, "Etudiant - Date de naissance")
KS_CHAINE_RESSOURCE(Stages, LibNoNat, "Etudiant - Numero d'ordre")
KS_CHAINE_RESSOURCE(Stages, LibUID, "Etudiant - UID identifiant")
KS_CHAINE_RESSOURCE(Stages, LibDates, "Dates")
KS_CHAINE_RESSOURCE(Stages, LibTuteur, "Ens. Tuteur")
KS_CHAINE_RESSOURCE(Stages, LibResponsable, "Ens. Responsable")
KS_CHAINE_RESSOURCE(Stages, LibPaye, "Rémunération")
KS_CHAINE_RESSOURCE(Stages, LibDevise, "Devise")
KS_CHAINE_RESSOURCE(Stages, LibAvantages, "Avantages en nature")
KS_CHAINE_RESSOURCE(Stages, LibMDS, "Maître de stage")
KS_CHAINE_RESSOURCE(Stages, LibCivilite, "Civilité")
KS_CHAINE_RESSOURCE(Stages, LibNom, "Nom")
KS_CHAINE_RESSOURCE(Stages, LibPrenom, "Prénom")
KS_CHAINE_RESSOURCE(Stages, LibFonction, "Fonction dans l'entreprise")
KS_CHAINE_RESSOURCE(Stages, LibFixe, "Téléphone fixe")
KS_CHAINE_RESSOURCE(Stages, LibFax, "Fax")
KS_CHAINE_RESSOURCE(Stages, LibIndic, "Indicatif tél portable")
KS_CHAINE_RESSOURCE(Stages, LibMobile, "Téléphone portable")
KS_CHAINE_RESSOURCE(Stages, LibMail, "Adresse e-mail")
KS_CHAINE_RESSOURCE(Stages, LibFamille, "Famille")
KS_CHAINE_RESSOURCE(Stages, LibProprio, "Propriétaire")
KS_CHAINE_RESSOURCE(Stages, LibEntreprise, "Entreprise")
KS_CHAINE_RESSOURCE(Stages, LibRaisonSoc, "Raison sociale")
KS_CHAINE_RESSOURCE(Stages, LibActivite, "Activité de l'entreprise")
KS_CHAINE_RESSOURCE(Stages, LibApe, "N° APE")
KS_CHAINE_RESSOURCE(Stages, LibAdr1, "Adresse 1")
KS_CHAINE_RESSOURCE(Stages, LibAdr2, "Adresse 2")
KS_CHAINE_RESSOURCE(Stages, LibAdr3, "Adresse 3")
KS_CHAINE_RESSOURCE(Stages, LibAdr4, "Adresse 4")
KS_CHAINE_RESSOURCE(Stages, LibCP, "Code postal")
KS_CHAINE_RESSOURCE(Stages, LibVille, "Ville")
KS_CHAINE_RESSOURCE(Stages, LibProvince, "Province")
KS_CHAINE_RESSOURCE(Stages, LibPays, "Pays")
KS_CHAINE_RESSOURCE(Stages, LibRespEnt, "Responsable")

namespace {

// One row of the view table. The label is held as a pointer to its resource, so its text is
// fetched when the view is built and not when this static table is.
struct TLigneVueStage {
  const char* NomRef;
  const TChaineRessource* Libelle;
  int32_t Largeur;
};
// Width 0 marks the rows that group other fields: S_Eleve, Tuteur, Responsable, MDS, ENTREPRISE
// and RESPONSABLE. "Responsable" (a teacher) and "RESPONSABLE" (the company's manager) differ only
// by case, so the case of these names must be kept. Labels may be shared between rows, as LibNom
// is by M_NOM and R_Nom; the names may not.
const TLigneVueStage cVueStages[] = {
    {"NUMERO", &Stages_RS_LibNUMERO, 10},       {"SUJET", &Stages_RS_LibSUJET, 50},
    {"S_Eleve", &Stages_RS_LibSEleve, 0},       {"NomELEVE", &Stages_RS_LibNomELEVE, 30},
    {"PrenomELEVE", &Stages_RS_LibPrenomELEVE, 25}, {"DDNELEVE", &Stages_RS_LibDDNELEVE, 10},
    {"NoNat", &Stages_RS_LibNoNat, 16},         {"UID", &Stages_RS_LibUID, 80},
    {"Dates", &Stages_RS_LibDates, 255},        {"Tuteur", &Stages_RS_LibTuteur, 0},
    {"Responsable", &Stages_RS_LibResponsable, 0}, {"Paye", &Stages_RS_LibPaye, 8},
    {"Devise", &Stages_RS_LibDevise, 30},       {"Avantages", &Stages_RS_LibAvantages, 255},
    {"MDS", &Stages_RS_LibMDS, 0},              {"M_CIV", &Stages_RS_LibCivilite, 25},
    {"M_NOM", &Stages_RS_LibNom, 30},           {"M_PRENOM", &Stages_RS_LibPrenom, 30},
    {"M_Fonction", &Stages_RS_LibFonction, 30}, {"M_Tel", &Stages_RS_LibFixe, 20},
    {"M_Fax", &Stages_RS_LibFax, 20},           {"M_Indic", &Stages_RS_LibIndic, 20},
    {"M_Mobile", &Stages_RS_LibMobile, 20},     {"M_Mail", &Stages_RS_LibMail, 60},
    {"M_FAMILLES", &Stages_RS_LibFamille, 255}, {"M_Proprio", &Stages_RS_LibProprio, 255},
    {"ENTREPRISE", &Stages_RS_LibEntreprise, 0}, {"RaisonSoc", &Stages_RS_LibRaisonSoc, 30},
    {"E_ACTIVITE", &Stages_RS_LibActivite, 30}, {"E_APE", &Stages_RS_LibApe, 30},
    {"E_Adr1", &Stages_RS_LibAdr1, 32},         {"E_Adr2", &Stages_RS_LibAdr2, 32},
    {"E_Adr3", &Stages_RS_LibAdr3, 32},         {"E_Adr4", &Stages_RS_LibAdr4, 32},
    {"E_CP", &Stages_RS_LibCP, 8},              {"E_Ville", &Stages_RS_LibVille, 30},
    {"E_Proc", &Stages_RS_LibProvince, 30},     {"E_Pays", &Stages_RS_LibPays, 30},
    {"E_Fax", &Stages_RS_LibFax, 20},           {"E_Tel", &Stages_RS_LibFixe, 20},
    {"E_Indic", &Stages_RS_LibIndic, 20},       {"E_Mobile", &Stages_RS_LibMobile, 20},
    {"E_FAMILLES", &Stages_RS_LibFamille, 255}, {"RESPONSABLE", &Stages_RS_LibRespEnt, 0},
    {"R_Civ", &Stages_RS_LibCivilite, 25},      {"R_Nom", &Stages_RS_LibNom, 30},
    {"R_PreNom", &Stages_RS_LibPrenom, 30},     {"R_Fonction", &Stages_RS_LibFonction, 30},
    {"R_Fixe", &Stages_RS_LibFixe, 20},         {"R_Fax", &Stages_RS_LibFax, 20},
    {"R_Indic", &Stages_RS_LibIndic, 20},       {"R_Mobile", &Stages_RS_LibMobile, 20},
    {"R_Email", &Stages_RS_LibMail, 50},
};

// Path and column of the export fields of the two groups, in their order.
struct TColonneStage {
  // Must be spelled as in cVueStages and as in the Ecrire calls: a path that Ecrire does not find
  // is skipped without any error.
  const char* Chemin;
  // The second name given to the field, often unlike the path: "E_Tel" goes with "ENT_FIXE".
  const char* Colonne;
};
// The order here is the order of declaration. A path added here also needs its Ecrire line in
// RemplirEntreprise, or the field is declared and gets no value there.
const TColonneStage cColonnesEntreprise[] = {
    {"RaisonSoc", "RAISONSOC"}, {"E_ACTIVITE", "ACTIVITE"}, {"E_APE", "NoAPE"},      {"E_Adr1", "ENT_ADR1"},
    {"E_Adr2", "ENT_ADR2"},     {"E_Adr3", "ENT_ADR3"},     {"E_Adr4", "ENT_EDR4"},  {"E_CP", "ENT_CP"},
    {"E_Ville", "ENT_VILLE"},   {"E_Pays", "ENT_PAYS"},     {"E_Proc", "ENT_PROVINCE"}, {"E_Tel", "ENT_FIXE"},
    {"E_Fax", "ENT_FAX"},       {"E_Indic", "ENT_INDIC"},   {"E_Mobile", "ENT_PORTABLE"},
};
// Kept apart from the company's own columns because these nine go under the "RESPONSABLE"
// composite even when the company group is flat.
const TColonneStage cColonnesResponsable[] = {
    {"R_Civ", "CIVRESP"},        {"R_Nom", "NOMRESP"},     {"R_PreNom", "PRENOMRESP"},
    {"R_Fonction", "FONCTIONRESP"}, {"R_Email", "EMAILRESP"}, {"R_Fixe", "FIXERESP"},
    {"R_Indic", "PORTINDIRESP"}, {"R_Mobile", "PORTABLERESP"}, {"R_Fax", "FAXRESP"},
};
// The master's families are not in this table: they need a field of another type, which
// TExportMaitreDeStage declares itself.
const TColonneStage cColonnesMaitre[] = {
    {"M_CIV", "CIVMDS"},       {"M_NOM", "NOMMDS"},  {"M_PRENOM", "PRENOMMDS"},    {"M_Fonction", "FONCTIONMDS"},
    {"M_Tel", "FIXEMDS"},      {"M_Fax", "FAXMDS"},  {"M_Indic", "PORTINDIMDS"},   {"M_Mobile", "PORTABLEMDS"},
    {"M_Mail", "EMAILMDS"},    {"M_Proprio", "PROP"},
};

// Returns an owned field, which the caller hands over either to a parent field or to the exporter.
std::unique_ptr<TChampExportString> ChampTexteStage(const char* AChemin, const char* AColonne) {
  return std::make_unique<TChampExportString>(QString::fromLatin1(AChemin), QString::fromLatin1(AColonne), false);
}

// Declares AColonnes under APere, or flat through ADeclarer when APere is nil.
template <std::size_t N, class D>
void DeclarerColonnesStage(TChampImportExport* APere, const TColonneStage (&AColonnes)[N], D&& ADeclarer) {
  // The exporter's Declarer comes in as a callback because this is a free function; the table's
  // size is deduced from the array, so a table can grow without any other change here.
  for (const TColonneStage& c : AColonnes) {
    if (APere)
      APere->AddSousChamp(ChampTexteStage(c.Chemin, c.Colonne));
    else
      ADeclarer(ChampTexteStage(c.Chemin, c.Colonne));
  }
}

// A composite has an empty column name and is given no value in these exports; it only carries its
// sub-fields. Being an integer field, it is not a text field for ChampTexte.
std::unique_ptr<TChampExportInteger> CompositeStage(const char* AChemin) {
  return std::make_unique<TChampExportInteger>(QString::fromLatin1(AChemin), QString(), false);
}

// Gives an empty text for number 0 and for an activity that no longer exists, so the caller still
// writes the field and replaces its former value.
QString NomActiviteStage(TBaseXiKS& ABase, uint32_t AActivite) {
  TXiActiviteEntreprise& t = *ABase.XiActiviteEntreprise();
  return AActivite && t.ArticleExiste(AActivite) ? t.Lire(AActivite).Nom : QString();
}
// Same rule as NomActiviteStage; used for the company's manager and for the master alike.
QString NomFonctionStage(TBaseXiKS& ABase, uint32_t AFonction) {
  TXiFonctionDansEntreprise& t = *ABase.XiFonctionDansEntreprise();
  return AFonction && t.ArticleExiste(AFonction) ? t.Lire(AFonction).Nom : QString();
}

}  // namespace

// Every call builds a new list, so TExportStagiaire can replace rows in its copy without touching
// the others'.
std::vector<TypeViewImportExportChamp> VueChampsStages() {
  std::vector<TypeViewImportExportChamp> vue;
  vue.reserve(std::size(cVueStages));
  for (const TLigneVueStage& l : cVueStages) vue.push_back({QString::fromLatin1(l.NomRef), (*l.Libelle)(), l.Largeur});
  return vue;
}

// The switch has no default; a value outside the five known ones, for instance a stray stored
// number, falls through to the last return and reads as "€".
QString SymboleDevise(TypeDevise ADevise) {
  switch (ADevise) {
    case TypeDevise::DCH_Euro: return QStringLiteral("€");
    case TypeDevise::DCH_Dollar: return QStringLiteral("$");
    case TypeDevise::DCH_LivreSterling: return QStringLiteral("£");
    case TypeDevise::DCH_EuroEnLettres: return QStringLiteral("euros");
    case TypeDevise::DCH_FrancSuisse: return QStringLiteral("CHF");
  }
  return QStringLiteral("€");
}

// Example: "du 01/02/2024 au 05/02/2024" becomes " 01/02/2024 au 05/02/2024" once "du" is gone;
// "au" is found at 12, the text before it trims to "01/02/2024" and the text from 14 on to
// "05/02/2024".
TIntervalDatetimeDynArray LirePeriodesDeStage(const QString& ATexte, const TFormatSettings& AReglages,
                                              QStringList* ARejetees) {
  TIntervalDatetimeDynArray periodes;
  // Empty parts are kept by the split: an empty text gives one empty part, and "a;" gives "a" and
  // an empty one. Such empty parts count as rejected.
  for (const QString& partie : ATexte.split(u';')) {
    // Works on a copy, so that a rejected part is reported as it was typed, with its "du" and its
    // spaces.
    QString reste = partie;
    reste.remove(QStringLiteral("du"));
    const qsizetype au = reste.indexOf(QStringLiteral("au"));
    bool lue = false;
    if (au >= 0) {
      const QString debut = Trim(reste.left(au));
      const QString fin = Trim(reste.mid(au + 2));
      TDateTime dateDebut = 0;
      TDateTime dateFin = 0;
      // Both dates must be present and readable; a part with only one good date gives no period at
      // all.
      if (!debut.isEmpty() && !fin.isEmpty() && LireDate(debut, AReglages, dateDebut) &&
          LireDate(fin, AReglages, dateFin)) {
        periodes.push_back(CreerIntervalleDateTime(dateDebut, dateFin));
        lue = true;
      }
    }
    // The other parts are still read after a rejection, so the result may hold fewer periods than
    // the text has parts.
    if (!lue && ARejetees) ARejetees->append(partie);
  }
  return periodes;
}

// ---------------------------------------------------------------------------
// The base of the exports

KS_CLASSE_DEFINIE(TExportStage)

std::vector<TypeViewImportExportChamp> TExportStage::ConstruireListeViewChamps(bool) { return VueChampsStages(); }

// The list is emptied, not just left alone, so that names the caller had in it are not taken for
// an answer.
void TExportStage::GetNomRefChampsParNomColonneAffichage(const QString&, QStringList& ANomsRef) { ANomsRef.clear(); }

// Gives RaisonSoc at the top level when flat, or ENTREPRISE / RaisonSoc inside a composite; the
// manager's fields sit one level lower in both cases.
void TExportStage::DeclarerGroupeEntreprise(TChampImportExport* APere) {
  const auto declarer = [this](std::unique_ptr<TChampExportString> AChamp) { Declarer(std::move(AChamp)); };
  DeclarerColonnesStage(APere, cColonnesEntreprise, declarer);
  auto responsable = CompositeStage("RESPONSABLE");
  // The composite is handed over first, and its sub-fields are added through the pointer that
  // comes back: after the move, "responsable" no longer holds anything.
  TChampImportExport* pere = APere ? APere->AddSousChamp(std::move(responsable)) : Declarer(std::move(responsable));
  DeclarerColonnesStage(pere, cColonnesResponsable, declarer);
}

// Flat for the masters' export, under "MDS" for the internships'.
void TExportStage::DeclarerGroupeMaitre(TChampImportExport* APere) {
  const auto declarer = [this](std::unique_ptr<TChampExportString> AChamp) { Declarer(std::move(AChamp)); };
  DeclarerColonnesStage(APere, cColonnesMaitre, declarer);
}

// Returns nil both for an unknown name and for a field that is not a text one, such as a
// composite.
TChampExportString* TExportStage::ChampTexte(const QString& ANom) const {
  return dynamic_cast<TChampExportString*>(ChercherChampParNomRef(ANom));
}

// Does nothing when the field is not declared, so a filling method can run whatever the exporter
// has declared.
void TExportStage::Ecrire(const char* ANom, const QString& AValeur) const {
  if (TChampExportString* champ = ChampTexte(QString::fromLatin1(ANom))) champ->SetVal(AValeur);
}

// Relies on DeclarerGroupeEntreprise having declared the fields; they are found by name, so it
// does not matter whether they are flat or nested.
void TExportStage::RemplirEntreprise(uint32_t AEntreprise) {
  TBaseXiKS& base = GetFXiBase();
  TXiEntreprise& entreprises = *base.XiEntreprise();
  if (!AEntreprise || !entreprises.ArticleExiste(AEntreprise)) return;
  const TypeEntreprise e = entreprises.Lire(AEntreprise);
  TRequetesVisuEntreprise& visu = *base.RequetesVisu().Entreprise;
  Ecrire("RaisonSoc", e.Nom);
  // The record stores numbers for the activity, the town, the country, the province, the title and
  // the function; each is turned into its label before being written.
  Ecrire("E_ACTIVITE", NomActiviteStage(base, e.NumeroActiviteEntreprise));
  Ecrire("E_APE", e.APE);
  Ecrire("E_Adr1", e.Adresse.Adresse1);
  Ecrire("E_Adr2", e.Adresse.Adresse2);
  Ecrire("E_Adr3", e.Adresse.Adresse3);
  Ecrire("E_Adr4", e.Adresse.Adresse4);
  Ecrire("E_CP", e.Adresse.CodePostal);
  Ecrire("E_Ville", visu.LibelleVille(e.Adresse.Ville));
  Ecrire("E_Pays", visu.LibellePays(e.Adresse.NumeroPays));
  Ecrire("E_Proc", visu.LibelleProvince(e.Adresse.NumeroProvince));
  Ecrire("E_Tel", e.TelephoneFixe);
  Ecrire("E_Fax", e.Fax);
  Ecrire("E_Indic", e.TelephonePortable.Indicatif);
  Ecrire("E_Mobile", e.TelephonePortable.Numero);
  // The manager is part of the company record itself, so no second record is read.
  const TypeResponsableEntreprise& r = e.Responsable;
  Ecrire("R_Civ", visu.LibelleCivilite(r.NumeroCivilite));
  Ecrire("R_Nom", r.Nom);
  Ecrire("R_PreNom", r.Prenoms);
  Ecrire("R_Fonction", NomFonctionStage(base, r.NumeroFonction));
  Ecrire("R_Fixe", r.TelephoneFixe);
  Ecrire("R_Fax", r.Fax);
  Ecrire("R_Indic", r.TelephonePortable.Indicatif);
  Ecrire("R_Mobile", r.TelephonePortable.Numero);
  Ecrire("R_Email", r.Email);
}

// Leaves the master's company out: each exporter that needs it fills it separately.
void TExportStage::RemplirMaitre(uint32_t AMaitre) {
  TBaseXiKS& base = GetFXiBase();
  TXiMaitreDeStage& maitres = *base.XiMaitreDeStage();
  if (!AMaitre || !maitres.ArticleExiste(AMaitre)) return;
  const TypeMaitreDeStage m = maitres.Lire(AMaitre);
  Ecrire("M_CIV", base.RequetesVisu().MaitreDeStage->NomCivilite(m.NumeroCivilite));
  Ecrire("M_NOM", m.Nom);
  Ecrire("M_PRENOM", m.Prenoms);
  Ecrire("M_Fonction", NomFonctionStage(base, m.NumeroFonction));
  Ecrire("M_Tel", m.TelephoneFixe);
  Ecrire("M_Fax", m.Fax);
  Ecrire("M_Indic", m.TelephonePortable.Indicatif);
  Ecrire("M_Mobile", m.TelephonePortable.Numero);
  Ecrire("M_Mail", m.Email);
  // Owner 0 means none and writes an empty text, which clears the previous master's owner.
  Ecrire("M_Proprio", m.Proprietaire ? base.XiCopieUtilisateur()->NomComplet(m.Proprietaire) : QString());
}

// ---------------------------------------------------------------------------
// Companies

KS_CLASSE_DEFINIE(TExportEntreprise)

void TExportEntreprise::DeclarerChamps() {
  // The base class declares first, then the order of the calls below sets the order of the fields.
  // The pointers kept are only for access; the fields were handed over to Declarer.
  TExportStage::DeclarerChamps();
  FNumero = Declarer(ChampTexteStage("NUMERO", "NUMERO"));
  DeclarerGroupeEntreprise(nullptr);
  FFamilles = Declarer(std::make_unique<TChampExportFamillesKS>(GetFXiBase(), true, TypeGenreFamilles::GF_Entreprises,
                                                                QStringLiteral("FAMILLE"), QStringLiteral("E_FAMILLES")));
}

void TExportEntreprise::InitialiserExport(TCibleExport&) {
  // Set on the field class and not on this exporter, so each export sets it again before its first
  // value.
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  // FCptData counts from 1 once lines are produced; 0 means that no record has been reached yet.
  FCptData = 0;
  FCptSsLigne = 1;
  FListeEntreprises = GetFXiBase().XiEntreprise()->Index(0)->TousLesNumeros();
  if (FProgression) {
    FProgression->SetValeurMax(uint32_t(FListeEntreprises.size()));
    FProgression->SetValeur(0);
  }
}

// Each call gives one line, not one company. When families are written one per line, a company
// with three families takes three calls, and only the first of them reads the record.
bool TExportEntreprise::ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) {
  const TOptionsFormatImportExport& format = ACible.GetOptionsFormat();
  const bool uneParLigne = format.OptionListe() == TypeFormatExportListe::tfelUneParLigne;
  // Lines are split only when the format asks for it and the families are among the exported
  // fields; otherwise repeating the company would add nothing.
  const bool parLigne = uneParLigne && ACorresp.ConcerneChamp(FFamilles);
  // The number of lines is the one left by the last SetValeur, thus that of the company being
  // written. This call must therefore come before the families are loaded for the next one.
  const bool nouvelle = AvancerLigneExport(FCptData, FCptSsLigne, parLigne, FFamilles->GetNombreLignes());
  // Tested right after the advance and before the list is read: with 5 companies, a counter at 6
  // ends the export.
  if (FCptData > int32_t(FListeEntreprises.size())) return false;
  const uint32_t entreprise = FListeEntreprises[std::size_t(FCptData - 1)];
  if (nouvelle) {
    // A record that cannot be read does not stop the export: the line still goes out, with its
    // number.
    try {
      RemplirEntreprise(entreprise);
    } catch (const Exception&) {
    } catch (const std::exception&) {
    }
    // Loads all the families of the company at once, which also sets the line count used by the
    // next call.
    FFamilles->SetValeur(format, entreprise, -1);
    if (FProgression) FProgression->SetValeur(uint32_t(FCptData));
  }
  // Written on every line, repeated ones included, since the sub-line changes while the other
  // fields stay. It depends on the format's option alone, not on whether the families are
  // exported.
  FNumero->SetVal(TexteNumeroLigne(FCptData, FCptSsLigne, uneParLigne));
  return true;
}

// ---------------------------------------------------------------------------
// Internship masters

KS_CLASSE_DEFINIE(TExportMaitreDeStage)

void TExportMaitreDeStage::DeclarerChamps() {
  TExportStage::DeclarerChamps();
  FNumero = Declarer(ChampTexteStage("NUMERO", "NUMERO"));
  DeclarerGroupeMaitre(nullptr);
  FFamilles = Declarer(std::make_unique<TChampExportFamillesKS>(GetFXiBase(), true, TypeGenreFamilles::GF_MaitresDeStage,
                                                                QStringLiteral("FAMILLE"), QStringLiteral("M_FAMILLES")));
  // Only the company's name is exported with a master, as a field of its own, filled in
  // ProchainTupleExport and not by RemplirEntreprise.
  FRaisonSoc = Declarer(ChampTexteStage("RaisonSoc", "RAISONSOC"));
}

void TExportMaitreDeStage::InitialiserExport(TCibleExport&) {
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  FCptData = 0;
  FCptSsLigne = 1;
  TBaseXiKS& base = GetFXiBase();
  // (company in name order, name, first names); a master of a missing
  // company last.
  std::map<uint32_t, std::size_t> rangs;
  // Turns the companies' order into ranks: numbers 7 then 3 give 7 rank 0 and 3 rank 1. A master
  // whose company is in neither place gets rank 2, the size of the list, and so comes last.
  const TCardinalDynArray entreprises = base.XiEntreprise()->Index(0)->TousLesNumeros();
  for (std::size_t i = 0; i < entreprises.size(); ++i) rangs[entreprises[i]] = i;
  TXiMaitreDeStage& maitres = *base.XiMaitreDeStage();
  FListePersonnes = maitres.Index(0)->TousLesNumeros();
  const auto rang = [&](uint32_t AMaitre) {
    const auto trouve = rangs.find(maitres.Lire(AMaitre).NumeroEntreprise);
    return trouve == rangs.end() ? entreprises.size() : trouve->second;
  };
  // The sort must be stable: it compares companies only, and the order of names within a company
  // is the one the masters' index already gave.
  std::stable_sort(FListePersonnes.begin(), FListePersonnes.end(),
                   [&](uint32_t A, uint32_t B) { return rang(A) < rang(B); });
  if (FProgression) {
    FProgression->SetValeurMax(uint32_t(FListePersonnes.size()));
    FProgression->SetValeur(0);
  }
}

bool TExportMaitreDeStage::ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) {
  const TOptionsFormatImportExport& format = ACible.GetOptionsFormat();
  const bool uneParLigne = format.OptionListe() == TypeFormatExportListe::tfelUneParLigne;
  const bool parLigne = uneParLigne && ACorresp.ConcerneChamp(FFamilles);
  // Same order of steps as for the companies: the line count read here still belongs to the master
  // already being written.
  const bool nouveau = AvancerLigneExport(FCptData, FCptSsLigne, parLigne, FFamilles->GetNombreLignes());
  if (FCptData > int32_t(FListePersonnes.size())) return false;
  const uint32_t maitre = FListePersonnes[std::size_t(FCptData - 1)];
  if (nouveau) {
    TBaseXiKS& base = GetFXiBase();
    try {
      RemplirMaitre(maitre);
      // Cleared first, so that a master without a company does not show the company of the master
      // before.
      FRaisonSoc->SetVal(QString());
      TXiMaitreDeStage& maitres = *base.XiMaitreDeStage();
      TXiEntreprise& entreprises = *base.XiEntreprise();
      if (maitres.ArticleExiste(maitre)) {
        const uint32_t entreprise = maitres.Lire(maitre).NumeroEntreprise;
        if (entreprise && entreprises.ArticleExiste(entreprise)) FRaisonSoc->SetVal(entreprises.Lire(entreprise).Nom);
      }
    } catch (const Exception&) {
    } catch (const std::exception&) {
    }
    FFamilles->SetValeur(format, maitre, -1);
    if (FProgression) FProgression->SetValeur(uint32_t(FCptData));
  }
  FNumero->SetVal(TexteNumeroLigne(FCptData, FCptSsLigne, uneParLigne));
  return true;
}

// ---------------------------------------------------------------------------
// Internships

KS_CLASSE_DEFINIE(TExportStagiaire)

std::vector<TypeViewImportExportChamp> TExportStagiaire::ConstruireListeViewChamps(bool) {
  // Each replacement works on the result of the one before. The suffixes must stay the same as
  // those given to the fields in DeclarerChamps, or the rows and the fields no longer match.
  std::vector<TypeViewImportExportChamp> vue = VueChampsStages();
  vue = TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("S_Eleve"), QStringLiteral("_ETU"), vue);
  vue = TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Tuteur"), QStringLiteral("_TUT"), vue);
  return TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Responsable"), QStringLiteral("_RES"),
                                                                vue);
}

void TExportStagiaire::DeclarerChamps() {
  TExportStage::DeclarerChamps();
  using C = TypeChampsRessource;
  FNumero = Declarer(ChampTexteStage("NUMERO", "NUMERO"));
  // The student has two sub-fields more than the teachers' set below: the birth date and the
  // national number.
  FEleve = Declarer(std::make_unique<TChampExportEtudiants>(
      QStringLiteral("S_Eleve"),
      TypeEnsembleChampsRessource{C::tresCivilite, C::tresNom, C::tresPrenom, C::tresNomParamListe, C::tresUID,
                                  C::tresDDN, C::tresNoNat},
      QStringLiteral("_ETU")));
  FDates = Declarer(ChampTexteStage("Dates", "DATESDUSTAGE"));
  FSujet = Declarer(ChampTexteStage("SUJET", "SUJET"));
  const TypeEnsembleChampsRessource enseignant{C::tresCivilite, C::tresNom, C::tresPrenom, C::tresNomParamListe,
                                               C::tresUID};
  FTuteur = Declarer(std::make_unique<TChampExportRessources>(QStringLiteral("Tuteur"), enseignant, QStringLiteral("_TUT")));
  FResponsable =
      Declarer(std::make_unique<TChampExportRessources>(QStringLiteral("Responsable"), enseignant, QStringLiteral("_RES")));
  FPaye = Declarer(std::make_unique<TChampExportDouble>(QStringLiteral("Paye"), QStringLiteral("REMUNERATION"), false));
  FDevise = Declarer(ChampTexteStage("Devise", "DEVISE"));
  FAvantages = Declarer(
      std::make_unique<TChampExportListeSimple>(QStringLiteral("Avantages"), QStringLiteral("AVANTAGES"), false));
  // The composite is declared first and the pointer returned becomes the parent of the group. Here
  // master and company are nested, while their own exports declare them flat.
  DeclarerGroupeMaitre(Declarer(CompositeStage("MDS")));
  DeclarerGroupeEntreprise(Declarer(CompositeStage("ENTREPRISE")));
}

void TExportStagiaire::InitialiserExport(TCibleExport&) {
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  FCptData = 0;
  FNumSsLigne = 1;
  FListeArticles = GetFXiBase().XiStage()->Index(0)->TousLesNumeros();
  if (FProgression) {
    FProgression->SetValeurMax(uint32_t(FListeArticles.size()));
    FProgression->SetValeur(0);
  }
}

// Expects fields that were reset just before: it leaves some untouched when there is nothing to
// write, and it adds to the benefits' list instead of replacing it.
void TExportStagiaire::RemplirStage(uint32_t AStage) {
  TBaseXiKS& base = GetFXiBase();
  TXiStage& stages = *base.XiStage();
  if (!stages.ArticleExiste(AStage)) return;
  const TypeStage s = stages.Lire(AStage);
  FDates->SetVal(base.Requetes().Stage->LibelleDatesDeStage(AStage, true));
  FSujet->SetVal(s.Sujet);
  FEleve->SetUneValeur(base, s.NumeroEtudiant);
  // Number 0 means no teacher; the field then keeps its reset state.
  if (s.NumeroEnseignantTuteur) FTuteur->SetUneValeur(base, s.NumeroEnseignantTuteur);
  if (s.NumeroEnseignantResponsable) FResponsable->SetUneValeur(base, s.NumeroEnseignantResponsable);
  FPaye->SetVal(s.RemunerationMensuelle);
  FDevise->SetVal(SymboleDevise(s.Devise));
  TXiAvantageEnNature& avantages = *base.XiAvantageEnNature();
  // All benefits go into one list field of the same line; those whose record no longer exists are
  // left out.
  for (const uint32_t a : base.XiRelationStageAvantageEnNature()->NumerosAvantagesDuStage(AStage))
    if (avantages.ArticleExiste(a)) FAvantages->Val().Append(avantages.Lire(a).Libelle);
  // The company is the one named by the internship itself, not the one of its master, so the two
  // groups are filled independently.
  RemplirEntreprise(s.NumeroEntreprise);
  RemplirMaitre(s.NumeroMaitreDeStage);
}

// One internship gives exactly one line, whatever the format's list option, so the counter simply
// goes up by one and no sub-line is followed.
bool TExportStagiaire::ProchainTupleExport(TCibleExport&, TCorrespondanceExport&) {
  ++FCptData;
  if (FCptData > int32_t(FListeArticles.size())) return false;
  // Must come before any field is written, the number included, and before RemplirStage, which
  // counts on it.
  InitialiserChamps();
  // A plain number, "12" and not "12.001", as an internship is not spread over several lines.
  FNumero->SetVal(Format(QStringLiteral("%d"), FCptData));
  // If a reading fails midway, the fields already filled are kept and the line is still exported.
  try {
    RemplirStage(FListeArticles[std::size_t(FCptData - 1)]);
  } catch (const Exception&) {
  } catch (const std::exception&) {
  }
  if (FProgression) FProgression->SetValeur(uint32_t(FCptData));
  return true;
}

}  // namespace ks
