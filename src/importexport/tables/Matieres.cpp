/*
 * Exports the subjects to rows and imports them back, both directions starting from one table of
 * columns whose MATIERE row is replaced by the columns of the composite subject field. The export
 * takes the list of subjects once, then each call moves to the next row and refills the fields
 * when the subject changes. The import handles a line completely in one pass: the composite field
 * finds or creates the subject, then the values given and different are written through the
 * subject service. A refusal travels back as a code and is reported for that line. The fields must
 * be declared before either run starts, as the later steps use the pointers kept then.
 */
#include "importexport/tables/Matieres.h"

#include <cmath>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/text/ReglagesRegionaux.h"
#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/product/ChampsExportRessources.h"
#include "importexport/tables/AppelProtege.h"
#include "importexport/tables/ChampsExportKS.h"
#include "importexport/tables/ChampsImportKS.h"
#include "importexport/tables/ChampsImportMatieres.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/TempsGrille.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Matiere.h"

namespace ks {

// Each line defines a resource named Matieres_RS_ followed by its second argument, the name the
// view table below refers to.
KS_CHAINE_RESSOURCE(Matieres, LibNUMERO, "N° de matière")
KS_CHAINE_RESSOURCE(Matieres, LibCODE, "Code")
KS_CHAINE_RESSOURCE(Matieres, LibCOULEUR, "Couleur")
KS_CHAINE_RESSOURCE(Matieres, LibIDEXT, "UID-Identifiant")
KS_CHAINE_RESSOURCE(Matieres, LibNOUVELID, "Nouvel UID-Identifiant")
KS_CHAINE_RESSOURCE(Matieres, LibLIBELLE, "Libellé")
KS_CHAINE_RESSOURCE(Matieres, LibLIBLONG, "Libellé long")
KS_CHAINE_RESSOURCE(Matieres, LibFAMILLES, "Famille")
KS_CHAINE_RESSOURCE(Matieres, LibMHJ, "Maxi Heures par jour")
KS_CHAINE_RESSOURCE(Matieres, LibMHH, "Maxi Heures Hebdomadaire")
KS_CHAINE_RESSOURCE(Matieres, LibCOEFF, "Coefficient")

namespace {

struct TLigneVueMatiere {
  const char* NomRef;
  // Kept as a pointer and called only when a view is built, so the text is fetched at that moment
  // and not when the table is initialised.
  const TChaineRessource* Libelle;  // nil: the row without label
  int32_t Largeur;
};
// The order here is the order of the view. MATIERE has neither label nor width: it marks the root
// handed to RemplacerRacineListeViewChamps.
const TLigneVueMatiere cVueMatieres[] = {
    {"NUMERO", &Matieres_RS_LibNUMERO, 10},     {"MATIERE", nullptr, 0},
    {"CODE", &Matieres_RS_LibCODE, 16},         {"COULEUR", &Matieres_RS_LibCOULEUR, 8},
    {"ID_EXT", &Matieres_RS_LibIDEXT, 80},      {"NOUVEL_ID", &Matieres_RS_LibNOUVELID, 80},
    {"LIBELLE", &Matieres_RS_LibLIBELLE, 30},   {"LIBLONG", &Matieres_RS_LibLIBLONG, 80},
    {"FAMILLES", &Matieres_RS_LibFAMILLES, 62}, {"MHJ", &Matieres_RS_LibMHJ, 8},
    {"MHH", &Matieres_RS_LibMHH, 8},            {"COEFF", &Matieres_RS_LibCOEFF, 8},
};

// The root and the suffix serve both to declare the composite field and to rewrite the view; the
// two uses must agree for the columns to be matched.
const QString kMatiere = QStringLiteral("MATIERE");
const QString kSuffixe = QStringLiteral("_MAT");
// Names the entity in the journal and in the counts of creations and modifications.
const QString kEntite = QStringLiteral("Matiere");

// A base without configuration parameters counts as inactive.
bool CFAActive(TBaseXiKS& ABase) {
  IParametresConfiguration* configuration = ABase.ParametresConfiguration();
  return configuration && configuration->GetCFAActive();
}

}  // namespace

std::vector<TypeViewImportExportChamp> VueChampsMatieres() {
  std::vector<TypeViewImportExportChamp> vue;
  vue.reserve(std::size(cVueMatieres));
  for (const TLigneVueMatiere& ligne : cVueMatieres)
    vue.push_back({QString::fromLatin1(ligne.NomRef), ligne.Libelle ? (*ligne.Libelle)() : QString(), ligne.Largeur});
  return vue;
}

// ---------------------------------------------------------------------------
// Export

KS_CLASSE_DEFINIE(TExportMatiere)

std::vector<TypeViewImportExportChamp> TExportMatiere::ConstruireListeViewChamps(bool) {
  const std::vector<TypeViewImportExportChamp> vue = VueChampsMatieres();
  return TChampExportMatieres::RemplacerRacineListeViewChamps(kMatiere, kSuffixe, vue);
}

void TExportMatiere::GetNomRefChampsParNomColonneAffichage(const QString&, QStringList& ANomsRef) { ANomsRef.clear(); }

void TExportMatiere::DeclarerChamps() {
  TExportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  // Declarer takes over the field and hands back a plain pointer: the members of this class only
  // refer to the fields and must not delete them.
  FNumero = Declarer(std::make_unique<TChampExportString>(QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), false));
  FMatiere = Declarer(std::make_unique<TChampExportMatieres>(
      kMatiere,
      TypeEnsembleChampsRessource{TypeChampsRessource::tresNom, TypeChampsRessource::tresCouleur,
                                  TypeChampsRessource::tresUID, TypeChampsRessource::tresCode},
      kSuffixe));
  FLibLong = Declarer(std::make_unique<TChampExportString>(QStringLiteral("LIBLONG"), QStringLiteral("LIBLONG"), false));
  FFamilles = Declarer(std::make_unique<TChampExportFamillesKS>(base, true, TypeGenreFamilles::GF_Matieres,
                                                                QStringLiteral("FAMILLE"), QStringLiteral("FAMILLES")));
  FMHJ = Declarer(std::make_unique<TChampExportDureeKS>(base, false, QStringLiteral("MHJ"), QStringLiteral("MHJ")));
  FMHH = Declarer(std::make_unique<TChampExportDureeKS>(base, false, QStringLiteral("MHH"), QStringLiteral("MHH")));
  // Null when the option is inactive; RemplirChamps tests the pointer before using it.
  FCoeff = CFAActive(base)
               ? Declarer(std::make_unique<TChampExportDouble>(QStringLiteral("COEFF"), QStringLiteral("COEFF"), false))
               : nullptr;
}

void TExportMatiere::InitialiserExport(TCibleExport&) {
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  // Zero means no subject delivered yet; from then on FCptData is a position counted from 1 in
  // FListeMatiere.
  FCptData = 0;
  FNumSousLigne = 1;
  // Every subject, in (label, code) order, automatic or not.
  const TCardinalDynArray matieres = GetFXiBase().XiMatiere()->IndexLibelleCode()->TousLesNumeros();
  FListeMatiere.assign(matieres.begin(), matieres.end());
  if (FProgression) {
    FProgression->SetValeurMax(uint32_t(FListeMatiere.size()));
    FProgression->SetValeur(0);
  }
}

// With one family per line, a first subject with two families and a second with one, the calls
// give (1,1), (1,2), (2,1), then false. In any other format each call moves to the next subject.
bool TExportMatiere::ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) {
  const TOptionsFormatImportExport& format = ACible.GetOptionsFormat();
  // Subjects are split into sub-lines only when the families column is really exported; otherwise
  // the sub-lines would be identical rows.
  const bool parLigne =
      format.OptionListe() == TypeFormatExportListe::tfelUneParLigne && ACorresp.ConcerneChamp(FFamilles);
  bool nouvelle = true;
  // The first call must not ask the families field for its number of lines, since no subject has
  // filled it yet.
  if (FCptData < 1) {
    FCptData = 1;
  } else if (parLigne) {
    ++FNumSousLigne;
    // The count is that of the subject filled last, so it has to be read before RemplirChamps
    // loads the next one.
    if (FNumSousLigne > FFamilles->GetNombreLignes()) {
      FNumSousLigne = 1;
      ++FCptData;
    } else {
      // Still the same subject: its values stay in the fields and only the line number is set
      // again.
      nouvelle = false;
    }
  } else {
    ++FCptData;
  }
  // Also ends an empty list at once: the first call sets the position to 1, which is already above
  // 0.
  if (FCptData > int32_t(FListeMatiere.size())) return false;
  if (nouvelle) RemplirChamps(FListeMatiere[std::size_t(FCptData - 1)], format);
  FNumero->SetVal(TexteNumeroLigne(FCptData, FNumSousLigne, format.OptionListe() == TypeFormatExportListe::tfelUneParLigne));
  if (FProgression) FProgression->SetValeur(uint32_t(FCptData));
  return true;
}

void TExportMatiere::RemplirChamps(uint32_t AMatiere, const TOptionsFormatImportExport& AFormat) {
  TBaseXiKS& base = GetFXiBase();
  const TypeMatiere matiere = base.XiMatiere()->Lire(AMatiere);
  const uint32_t numeros[] = {AMatiere};
  FMatiere->SetValeurs(base, numeros);
  FLibLong->SetVal(matiere.NomComplet);
  FFamilles->SetValeur(AFormat, AMatiere, -1);
  // Both maxima are stored as a number of places of the time grid; the duration field receives
  // them in that unit.
  FMHJ->SetEnNombreDePlaces(matiere.MaxHeuresJour);
  FMHH->SetEnNombreDePlaces(matiere.MaxHeuresHebdo);
  // The coefficient is stored in hundredths: 150 is exported as 1.5. The import does the reverse.
  if (FCoeff) FCoeff->SetVal(double(matiere.CoeffCCCA) / 100.0);
}

// ---------------------------------------------------------------------------
// Import

KS_CLASSE_DEFINIE(TImportMatiere)

std::vector<TypeViewImportExportChamp> TImportMatiere::ConstruireListeViewChamps(bool) {
  const std::vector<TypeViewImportExportChamp> vue = VueChampsMatieres();
  return TChampImportMatieresKS::RemplacerRacineListeViewChamps(kMatiere, kSuffixe, vue);
}

void TImportMatiere::DeclarerChamps() {
  // Whether the reserved columns are offered is known before the base
  // clears the automatic flag (the registry sets it again for the run).
  const bool reserves = ChangementsReservesPermis();
  TImportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  FMatiere = Declarer(std::make_unique<TChampImportMatieresKS>(
      base, true, reserves, TypeChampsMatiereOptions{TypeChampsMatiereOption::Code, TypeChampsMatiereOption::Couleur},
      kSuffixe, kMatiere));
  // The journal receives the record and the column, never the value. The callback keeps this
  // object's address, so the field must not call it once the import is gone.
  FMatiere->SetJournal([this](uint32_t ANumero, const QString& AColonne) {
    JournaliserChangementReserve(kEntite, ANumero, AColonne);
  });
  // Left null when reserved changes are not permitted; TransfererMatiere then passes an empty new
  // identifier to the composite field.
  FNewIdent = reserves ? Declarer(std::make_unique<TChampImportString>(QStringLiteral("NOUVEL_ID"), false, 80)) : nullptr;
  FLibLong = Declarer(std::make_unique<TChampImportString>(QStringLiteral("LIBLONG"), false, 80));
  FFamille = Declarer(std::make_unique<TChampImportFamillesKS>(base, QStringLiteral("FAMILLES"), false,
                                                               TypeGenreFamilles::GF_Matieres));
  FMHJ = Declarer(std::make_unique<TChampImportDureeKS>(base, false, QStringLiteral("MHJ")));
  FMHH = Declarer(std::make_unique<TChampImportDureeKS>(base, false, QStringLiteral("MHH")));
  // The limits come from the time grid: with 20 places a day and 5 worked days, MHJ is limited to
  // 20 places and MHH to 100. Without grid parameters no limit is set here.
  if (ITempsGrille* temps = base.ParametresTemps()) {
    FMHJ->SetMaxEnNombreDePlaces(temps->GetPlacesParJour());
    FMHH->SetMaxEnNombreDePlaces(temps->GetPlacesParJour() * temps->JoursOuvres().Count());
  }
  FCoeff = Declarer(std::make_unique<TChampImportDouble>(QStringLiteral("COEFF"), false, 100.0));
}

void TImportMatiere::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportKS::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
  // Asked again at the start of the run, because the automatic flag may have changed since the
  // fields were declared.
  FMatiere->SetModeAdmin(ChangementsReservesPermis());
  FFamille->InitialiserImport(ACorresp);
}

// Each line is searched, created and written here, not in a later pass. A line is refused by
// calling the handler, if there is one, and returning false.
bool TImportMatiere::ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                                  const TypeHandlerImportExport& AHandlerErreur) {
  // A simulation accepts the line before any search, so it neither writes nor tells whether the
  // subject would be found.
  if (FEnSimulation) return true;
  const auto refuser = [&](TypeCodeValidationImportExport ACode) {
    if (AHandlerErreur) AHandlerErreur(ACode, this, nullptr, ANumeroLigne, {});
    return false;
  };
  // An exception becomes the refusal of this line only, and the import can go on with the next
  // one.
  try {
    bool cree = false;
    const uint32_t matiere = FMatiere->ImporterUneMatiere(ACorresp, 0, cree);
    if (!matiere) return refuser(CIE_MatiereIntrouvable);
    // Counted as soon as the subject exists, before its columns are transferred: a refusal further
    // down does not take the count back.
    if (cree) AjouterCreationEntite(kEntite, true);
    bool change = false;
    // Zero means success, so only a real code enters the branch.
    if (const TypeCodeValidationImportExport code = TransfererMatiere(ACorresp, matiere, change)) return refuser(code);
    // A subject created by this line is not counted a second time as modified.
    if (!cree && change) AjouterModificationEntite(kEntite, true);
    return true;
  } catch (const Exception&) {
    return refuser(CIE_MatiereRefusee);
  } catch (const std::exception&) {
    return refuser(CIE_MatiereRefusee);
  }
}

// Returns 0, or the code of the first step refused; the steps after it are then not tried. AChange
// tells the caller whether a value was written, and is reset here whatever it held.
TypeCodeValidationImportExport TImportMatiere::TransfererMatiere(TCorrespondanceImport& ACorresp, uint32_t AMatiere,
                                                                 bool& AChange) {
  TBaseXiKS& base = GetFXiBase();
  TXiMatiere& matieres = *base.XiMatiere();
  AChange = false;
  if (!matieres.ArticleExiste(AMatiere)) return CIE_MatiereIntrouvable;

  // 1. the identity columns (the UID first, in administrator mode)
  bool modification = false;
  const QString nouvelId = ChampDonne(ACorresp, FNewIdent) ? FNewIdent->Val() : QString();
  if (!FMatiere->MettreAJourSurModification(ACorresp, AMatiere, modification, nouvelId)) return CIE_MatiereRefusee;
  AChange = modification;
  // Read after the identity columns are written, so that the comparisons below use the record as
  // it now stands.
  const TypeMatiere matiere = matieres.Lire(AMatiere);
  Ptr<IServiceMatiere> service = ServiceMatiere(base);

  // 2-4. the long label and the maxima, each given and different
  if (ChampDonne(ACorresp, FLibLong) && FLibLong->Val() != matiere.NomComplet) {
    if (!AppelProtege([&] { service->ModifierNomComplet(AMatiere, FLibLong->Val()); })) return CIE_MatiereRefusee;
    AChange = true;
  }
  // Compared in places, the unit of the record, so a duration written differently but worth the
  // same number of places causes no write.
  if (ChampDonne(ACorresp, FMHJ) && FMHJ->GetEnNombreDePlaces() != matiere.MaxHeuresJour) {
    if (!AppelProtege([&] { service->ModifierMaxHeuresJour(AMatiere, FMHJ->GetEnNombreDePlaces()); }))
      return CIE_MatiereRefusee;
    AChange = true;
  }
  if (ChampDonne(ACorresp, FMHH) && FMHH->GetEnNombreDePlaces() != matiere.MaxHeuresHebdo) {
    if (!AppelProtege([&] { service->ModifierMaxHeuresHebdo(AMatiere, FMHH->GetEnNombreDePlaces()); }))
      return CIE_MatiereRefusee;
    AChange = true;
  }
  // 6. the coefficient, in hundredths
  if (ChampDonne(ACorresp, FCoeff)) {
    // Rounded, not truncated: 1.15 * 100.0 gives slightly less than 115 in floating point and
    // truncation would store 114, seen as a change at each new import of the same file.
    const auto centiemes = uint32_t(std::lround(FCoeff->Val() * 100.0));
    if (centiemes != matiere.CoeffCCCA) {
      // The coefficient has its own refusal code, unlike the other columns, so the report can name
      // the cause.
      if (!AppelProtege([&] { service->ModifierCoeff(AMatiere, centiemes); })) return CIE_CoefficientRefuse;
      AChange = true;
    }
  }
  // 7. the families
  if (ChampDonne(ACorresp, FFamille)) FFamille->CreerEtAssocierFamilles(AMatiere);
  // AChange covers the steps up to the coefficient; associating families does not set it.
  return 0;
}

void TImportMatiere::ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) {
  // The lines are already written by ValiderTuple; what remains is to add the families the field
  // created along the way to the counts.
  CompterCreationsFamilles(*FFamille);
}

}  // namespace ks
