/*
 * Moves teachers' duty records between the base and a table of text columns, in both directions,
 * with the volumes held as whole minutes in the records. An export collects the teachers' numbers
 * once at the start, then fills the declared fields with one teacher per call until the list runs
 * out. An import treats each line on its own: the status is checked first, then the teacher is
 * looked up, compared with the line and, if something differs, written through the resource
 * service. Both directions share the view table and the mode text. The field pointers are null
 * until DeclarerChamps has run, so it must come before any row.
 */
#include "importexport/tables/BaseStatutaire.h"

#include <cmath>
#include <exception>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/product/ChampsExportRessources.h"
#include "importexport/tables/AppelProtege.h"
#include "importexport/tables/ChampsExportKS.h"
#include "importexport/tables/ReferencesImport.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Duree.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/parametres/StatutProfesseurModele.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_StatutProfesseur.h"

namespace ks {

// T3Reel is more than a label: the import compares the MODE cell with it, so rewording it changes
// which files are read as the real calculation. The %s of StatutInexistant receives the status
// name as the line gave it.
KS_CHAINE_RESSOURCE(BaseStatutaire, LibNUMERO, "N° d'enseignant")
KS_CHAINE_RESSOURCE(BaseStatutaire, LibProfs, "Enseignant")
KS_CHAINE_RESSOURCE(BaseStatutaire, LibCIVILITE, "Civilité")
KS_CHAINE_RESSOURCE(BaseStatutaire, LibNOM, "Nom")
KS_CHAINE_RESSOURCE(BaseStatutaire, LibPRENOM, "Prénom")
KS_CHAINE_RESSOURCE(BaseStatutaire, LibAPPORT, "Total")
KS_CHAINE_RESSOURCE(BaseStatutaire, LibNBMOIS, "Nombre de mois")
KS_CHAINE_RESSOURCE(BaseStatutaire, LibAPPORTMOI, "Apport mensuel")
KS_CHAINE_RESSOURCE(BaseStatutaire, LibMODE, "Mode")
KS_CHAINE_RESSOURCE(BaseStatutaire, LibT1, "T1")
KS_CHAINE_RESSOURCE(BaseStatutaire, LibSTATUT, "Statut")
KS_CHAINE_RESSOURCE(BaseStatutaire, LibCOEFF, "Coefficient")
KS_CHAINE_RESSOURCE(BaseStatutaire, LibT2, "T2")
KS_CHAINE_RESSOURCE(BaseStatutaire, LibT3, "T3")
KS_CHAINE_RESSOURCE(BaseStatutaire, LibT1HEBDO, "Maximum hebdomadaire")
KS_CHAINE_RESSOURCE(BaseStatutaire, LibT1CYCLE, "Maximum cyclique")
KS_CHAINE_RESSOURCE(BaseStatutaire, T3Reel, "T3 réel")
KS_CHAINE_RESSOURCE(BaseStatutaire, StatutInexistant, "Le statut \"%s\" n'existe pas")

namespace {

using G = TypeGenreRessource;
using C = TypeChampsRessource;

// Libelle points to the resource string instead of holding its text, so the label is fetched when
// the view is built.
struct TLigneVueStatut {
  const char* NomRef;
  const TChaineRessource* Libelle;
  int32_t Largeur;
};
// The row order is the order of the view. The widths of NOM, PRENOM, CIVILITE, STATUT and MODE
// equal the maximum lengths the import declares for them; change both together.
const TLigneVueStatut cVueStatut[] = {
    {"NUMERO", &BaseStatutaire_RS_LibNUMERO, 10},     {"Profs", &BaseStatutaire_RS_LibProfs, 0},
    {"CIVILITE", &BaseStatutaire_RS_LibCIVILITE, 25}, {"NOM", &BaseStatutaire_RS_LibNOM, 50},
    {"PRENOM", &BaseStatutaire_RS_LibPRENOM, 30},     {"APPORT", &BaseStatutaire_RS_LibAPPORT, 8},
    {"NBMOIS", &BaseStatutaire_RS_LibNBMOIS, 8},      {"APPORTMOI", &BaseStatutaire_RS_LibAPPORTMOI, 8},
    {"MODE", &BaseStatutaire_RS_LibMODE, 255},        {"T1", &BaseStatutaire_RS_LibT1, 8},
    {"STATUT", &BaseStatutaire_RS_LibSTATUT, 30},     {"COEFF", &BaseStatutaire_RS_LibCOEFF, 8},
    {"T2", &BaseStatutaire_RS_LibT2, 8},              {"T3", &BaseStatutaire_RS_LibT3, 8},
    {"T1HEBDO", &BaseStatutaire_RS_LibT1HEBDO, 8},    {"T1CYCLE", &BaseStatutaire_RS_LibT1CYCLE, 8},
};

// 1440 is the number of minutes in a day. Both conversions must use the same scale, or an exported
// volume would not compare equal when read back: 600 stands for 10 hours each way.
TypeDuree Minutes(int32_t AMinutes) { return DureeDepuisUnites(1440.0, AMinutes); }
int32_t EnMinutes(const TypeDuree& ADuree) { return DureeEnUnites(ADuree, 1440.0); }

// Fixed text, not a resource string, because MettreAJour compares the cell with this same
// function's result. AvecT3Min needs no such test, being what the import assumes for other texts.
QString TexteMode(TypeModeCalculHS AMode) {
  return AMode == TypeModeCalculHS::CalculReel ? QStringLiteral("CalculReel") : QStringLiteral("AvecT3Min");
}

// 100 x the status's ratio; 0 when its T1 is not above 0 (or no status).
double Coefficient(TBaseXiKS& ABase, uint32_t AStatut) {
  TXiStatutProfesseur& statuts = *ABase.XiStatutProfesseur();
  // Existence is tested before the ratio is asked for, so a teacher without a status, or with a
  // number that no longer exists, gets 0.
  if (AStatut == 0 || !statuts.ArticleExiste(AStatut)) return 0.0;
  // With a quota of 18000, T1 12000, T3 1200 and no fixed T2, the ratio is 4800 / 12000 = 0.4,
  // giving 40.
  return 100.0 * statuts.Rapport(AStatut);
}

}  // namespace

// ---------------------------------------------------------------------------
// Export

KS_CLASSE_DEFINIE(TExportBaseStatutaire)

std::vector<TypeViewImportExportChamp> TExportBaseStatutaire::ConstruireListeViewChamps(bool) {
  std::vector<TypeViewImportExportChamp> vue;
  for (const TLigneVueStatut& ligne : cVueStatut)
    vue.push_back({QString::fromLatin1(ligne.NomRef), (*ligne.Libelle)(), ligne.Largeur});
  return TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Profs"), QStringLiteral("_ENS"), vue);
}

void TExportBaseStatutaire::GetNomRefChampsParNomColonneAffichage(const QString&, QStringList& ANomsRef) {
  // No reference name is offered for a displayed column; clearing drops whatever the caller's list
  // held.
  ANomsRef.clear();
}

void TExportBaseStatutaire::DeclarerChamps() {
  TExportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  const auto chaine = [this](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportString>(QString::fromLatin1(AChemin), QString::fromLatin1(AColonne), false));
  };
  // The duration field takes its column before its path, the reverse of the text field above. Both
  // are strings, so a swap would compile unnoticed.
  const auto duree = [&](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportDureeKS>(base, false, QString::fromLatin1(AColonne), QString::fromLatin1(AChemin)));
  };
  // The path, which selects the field, and the column name may differ, as with APPORTMOI and
  // APPMENSUEL below. The kept pointers do not own the fields: ownership passes to Declarer.
  FNumero = chaine("NUMERO", "NUMERO");
  FProfs = Declarer(std::make_unique<TChampExportEnseignants>(
      QStringLiteral("Profs"), TypeEnsembleChampsRessource{C::tresCivilite, C::tresNom, C::tresPrenom,
                                                           C::tresNomParamListe}));
  FApport = duree("APPORT", "APPORT");
  FNbMois = Declarer(std::make_unique<TChampExportInteger>(QStringLiteral("NBMOIS"), QStringLiteral("NBMOIS"), false));
  FApportMensuel = duree("APPORTMOI", "APPMENSUEL");
  FMode = chaine("MODE", "MODE");
  FStatut = chaine("STATUT", "STATUT");
  FCoeff = Declarer(std::make_unique<TChampExportDouble>(QStringLiteral("COEFF"), QStringLiteral("COEFF"), false));
  FMaxHebdo = duree("T1HEBDO", "MAXHEBDO");
  FMaxCycle = duree("T1CYCLE", "MAXCYCLE");
}

void TExportBaseStatutaire::InitialiserExport(TCibleExport&) {
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  FCptData = 0;
  // Position and list are reset together, so a second run of the same object starts again from the
  // first teacher.
  FListeProfs.clear();
  if (FSurExportAutomatique) {
    TypeRessource cle{};
    cle.Genre = G::Professeur;
    // The 1 limits the comparison to the first part of the index key, the kind, so every teacher
    // matches and comes out in index order. The import uses the same index with 3 parts.
    const TCardinalDynArray profs = GetFXiBase().XiRessource()->IndexGenreNomPrenomCode()->Numeros(cle, 1);
    FListeProfs.assign(profs.begin(), profs.end());
  }
  if (FProgression) {
    FProgression->SetValeurMax(uint32_t(FListeProfs.size()));
    FProgression->SetValeur(0);
  }
}

bool TExportBaseStatutaire::ProchainTupleExport(TCibleExport&, TCorrespondanceExport&) {
  // An empty list ends the export on the first call, which is how a manual export yields no rows.
  if (FCptData >= int32_t(FListeProfs.size())) return false;
  TBaseXiKS& base = GetFXiBase();
  const uint32_t numero = FListeProfs[std::size_t(FCptData)];
  // Advanced before NUMERO is written, so numbering starts at 1: the teacher at index 0 gets "1".
  ++FCptData;
  const TypeRessource prof = base.XiRessource()->Lire(numero);
  FNumero->SetVal(Format(QStringLiteral("%d"), FCptData));
  FProfs->SetUneValeur(base, numero);
  FApport->SetVal(Minutes(prof.QuotiteService));
  FNbMois->SetVal(prof.NombreMoisDeTravail);
  FApportMensuel->SetVal(Minutes(prof.QuotiteMensuelle));
  FMode->SetVal(TexteMode(prof.ModeCalculHS));
  FStatut->SetVal(base.XiStatutProfesseur()->Nom(prof.NumeroStatut));
  FCoeff->SetVal(Coefficient(base, prof.NumeroStatut));
  FMaxHebdo->SetVal(Minutes(prof.QuotiteT1MaxHebdo));
  FMaxCycle->SetVal(Minutes(prof.QuotiteT1MaxCycle));
  return true;
}

// ---------------------------------------------------------------------------
// Import

KS_CLASSE_DEFINIE(TImportBaseStatutaire)

std::vector<TypeViewImportExportChamp> TImportBaseStatutaire::ConstruireListeViewChamps(bool AAutomatique) {
  return TExportBaseStatutaire::ConstruireListeViewChamps(AAutomatique);
}

void TImportBaseStatutaire::DeclarerChamps() {
  TImportKS::DeclarerChamps();
  const auto chaine = [this](const char* AChemin, bool AObligatoire, int32_t ALgMax) {
    return Declarer(std::make_unique<TChampImportString>(QString::fromLatin1(AChemin), AObligatoire, ALgMax));
  };
  const auto duree = [this](const char* AChemin) {
    auto champ = std::make_unique<TChampImportDuree>(QString::fromLatin1(AChemin), false);
    // An empty cell is no value: the status's stands.
    champ->SetValDefaut(TypeDuree(INFINITY));
    return Declarer(std::move(champ));
  };
  // NOM is the one mandatory field. T2 and COEFF are not declared here, so they are not read from
  // the file.
  FNom = chaine("NOM", true, 50);
  FCivil = chaine("CIVILITE", false, 25);
  FPrenom = chaine("PRENOM", false, 30);
  FMode = chaine("MODE", false, 255);
  FStatut = chaine("STATUT", false, 30);
  // Months of work are bounded to 1 through 12.
  FNbMois = Declarer(std::make_unique<TChampImportInteger>(QStringLiteral("NBMOIS"), false, 1, 12));
  FApport = duree("APPORT");
  FT1 = duree("T1");
  FT3 = duree("T3");
  FMaxHebdo = duree("T1HEBDO");
  FMaxCycle = duree("T1CYCLE");
  FAMensuel = duree("APPORTMOI");
}

void TImportBaseStatutaire::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportKS::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
}

bool TImportBaseStatutaire::ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                                         const TypeHandlerImportExport& AHandlerErreur) {
  TBaseXiKS& base = GetFXiBase();
  // A status the line names must exist, in a simulation too.
  uint32_t statut = 0;
  // An absent or empty STATUT leaves the number at 0, which MettreAJour takes as "no status
  // given".
  if (ChampDonne(ACorresp, FStatut)) {
    statut = base.XiStatutProfesseur()->NumeroParNom(FStatut->Val());
    if (!statut) {
      // The handler is optional; the line is refused with or without it.
      if (AHandlerErreur)
        AHandlerErreur(cCodeMessageLigne, FStatut, nullptr, ANumeroLigne,
                       {Format(BaseStatutaire_RS_StatutInexistant(), FStatut->Val())});
      return false;
    }
  }
  // A simulation stops before the teacher lookup, so it accepts a line naming an unknown teacher,
  // while an unknown status has already been refused.
  if (FEnSimulation) return true;
  TypeRessource cle{};
  cle.Genre = G::Professeur;
  cle.Nom = ChampDonne(ACorresp, FNom) ? FNom->Val() : QString();
  // A missing first name is searched as an empty one, not ignored: the three key parts compared
  // are kind, name and first name.
  cle.Prenom = ChampDonne(ACorresp, FPrenom) ? FPrenom->Val() : QString();
  const TCardinalDynArray trouves = base.XiRessource()->IndexGenreNomPrenomCode()->Numeros(cle, 3);
  if (trouves.empty()) {
    if (AHandlerErreur) AHandlerErreur(cCodeEnseignantInconnu, this, nullptr, ANumeroLigne, {});
    return false;
  }
  bool change = false;
  try {
    // When several teachers share the name and first name, the first in index order is updated and
    // the others stay as they are.
    if (!MettreAJour(ACorresp, trouves.front(), statut, change)) {
      // A false result has two meanings, told apart by change: still false, the line matched the
      // record and code 200 is reported; true, the service refused the write and no code is sent
      // from here.
      if (!change && AHandlerErreur) AHandlerErreur(cCodeBaseStatutaireInchangee, this, nullptr, ANumeroLigne, {});
      return false;
    }
  } catch (const Exception&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
  // Reached after a successful write, so refused lines are not counted as modifications.
  AjouterModificationEntite(QStringLiteral("Professeur"), true);
  return true;
}

bool TImportBaseStatutaire::MettreAJour(TCorrespondanceImport& ACorresp, uint32_t AProfesseur, uint32_t AStatutLigne,
                                        bool& AChange) {
  AChange = false;
  TBaseXiKS& base = GetFXiBase();
  TXiStatutProfesseur& statuts = *base.XiStatutProfesseur();
  TypeRessource prof = base.XiRessource()->Lire(AProfesseur);

  // MODE must be known as given or not, since modeLu has a value either way: without the column it
  // is AvecT3Min, and both uses below check mode first.
  const bool mode = ChampDonne(ACorresp, FMode);
  // The export's own "CalculReel" reads back as it was written.
  const bool reel = mode && (FMode->Val() == BaseStatutaire_RS_T3Reel() || FMode->Val() == TexteMode(TypeModeCalculHS::CalculReel));
  const TypeModeCalculHS modeLu = reel ? TypeModeCalculHS::CalculReel : TypeModeCalculHS::AvecT3Min;
  const bool statutDonne = AStatutLigne != 0;
  // Without a STATUT the fallback is the default status, not the teacher's own. A line giving just
  // MODE and T1 therefore also resets the service and the weekly and cyclic maxima to the default
  // status's values.
  const uint32_t statutRepli = statutDonne ? AStatutLigne : statuts.NumeroStatutParDefaut();
  const TypeStatutProfesseur repli =
      statutRepli && statuts.ArticleExiste(statutRepli) ? statuts.Lire(statutRepli) : TypeStatutProfesseur{};

  // 1. nothing is written when every given value already matches
  const auto memeDuree = [&](TChampImportDuree* AChamp, int32_t AValeur) {
    // A duration not given counts as equal. The comparison is made in whole minutes, the unit of
    // the record, rather than on the converted duration.
    return !ChampDonne(ACorresp, AChamp) || EnMinutes(AChamp->Val()) == AValeur;
  };
  const QString civilite = prof.NumeroCivilite && base.XiCivilite()->ArticleExiste(prof.NumeroCivilite)
                               ? base.XiCivilite()->Lire(prof.NumeroCivilite).Nom
                               : QString();
  // Compares given values alone, not the fallbacks. A line whose sole value is the status the
  // teacher already has is thus unchanged, even if the teacher's T1 differs from that status's T1.
  const bool identique = (!ChampDonne(ACorresp, FCivil) || FCivil->Val() == civilite) &&
                         memeDuree(FApport, prof.QuotiteService) && memeDuree(FAMensuel, prof.QuotiteMensuelle) &&
                         (!ChampDonne(ACorresp, FNbMois) || FNbMois->Val() == prof.NombreMoisDeTravail) &&
                         (!mode || modeLu == prof.ModeCalculHS) && (!statutDonne || AStatutLigne == prof.NumeroStatut) &&
                         memeDuree(FT1, prof.QuotiteT1) && memeDuree(FT3, prof.QuotiteT3) &&
                         memeDuree(FMaxHebdo, prof.QuotiteT1MaxHebdo) && memeDuree(FMaxCycle, prof.QuotiteT1MaxCycle);
  if (identique) return false;

  // 2. the whole record, the status's values filling what the line leaves out
  if (ChampDonne(ACorresp, FCivil)) {
    bool cree = false;
    const uint32_t numero = ChercherOuCreerCivilite(base, FCivil->Val(), cree);
    if (cree) AjouterCreationEntite(QStringLiteral("Civilite"), false);
    // A number of 0 means no title could be found or made; the teacher then keeps the former one.
    if (numero) prof.NumeroCivilite = numero;
  }
  if (mode) prof.ModeCalculHS = modeLu;
  if (statutDonne) prof.NumeroStatut = AStatutLigne;
  prof.QuotiteService = ChampDonne(ACorresp, FApport) ? EnMinutes(FApport->Val()) : repli.Quotite;
  // The default number of months comes from the status model's settings, neither from the fallback
  // status nor from the teacher's current value.
  prof.NombreMoisDeTravail =
      ChampDonne(ACorresp, FNbMois) ? FNbMois->Val() : base.StatutProfesseurModele()->NbMoisParDefaut();
  // Unlike the other volumes, the monthly contribution has no fallback: when not given, the
  // teacher's value stays.
  if (ChampDonne(ACorresp, FAMensuel)) prof.QuotiteMensuelle = EnMinutes(FAMensuel->Val());
  prof.QuotiteT1 = ChampDonne(ACorresp, FT1) ? EnMinutes(FT1->Val()) : repli.T1;
  // Read after the line's status has been applied, so the ratio is that of the status the teacher
  // will have, which may differ from the fallback when STATUT is missing.
  const uint32_t statutProf = prof.NumeroStatut;
  const bool rapportConnu = statutProf && statuts.ArticleExiste(statutProf) && statuts.Lire(statutProf).T1 > 0;
  // T1 divides the ratio, hence the test above 0. With the ratio 0.4, a T1 of 12000 gives 4800 and
  // a T1 of 9000 gives 3600.
  prof.QuotiteT2 = rapportConnu ? statuts.ValeurSelonRapport(statutProf, prof.QuotiteT1) : 0;
  // Needs the service, T1 and T2 already set above: 18000 - 12000 - 4800 leaves 1200.
  prof.QuotiteT3 =
      ChampDonne(ACorresp, FT3) ? EnMinutes(FT3->Val()) : prof.QuotiteService - prof.QuotiteT1 - prof.QuotiteT2;
  prof.QuotiteT1MaxHebdo = ChampDonne(ACorresp, FMaxHebdo) ? EnMinutes(FMaxHebdo->Val()) : repli.MaxT1ParSemaine;
  prof.QuotiteT1MaxCycle = ChampDonne(ACorresp, FMaxCycle) ? EnMinutes(FMaxCycle->Val()) : repli.MaxT1ParCycle;
  // Set before the call, so that a refused write returns false with AChange true and is not
  // reported as an unchanged line.
  AChange = true;
  // The service is obtained inside the protected block, so a failure to get it counts as a refused
  // write too.
  return AppelProtege([&] { ProxyServiceRessource(base)->Modifier(AProfesseur, prof); });
}

}  // namespace ks
