/*
 * Exports the period table one row at a time and turns such rows back into calendars and periods.
 * On export, InitialiserExport copies the period numbers into a list, and each ProchainTupleExport
 * call fills the four declared fields from the next one until it returns false. On import,
 * ValiderTuple resolves the calendar first, because both the search for the period and its order
 * depend on the calendar number. Both directions read field pointers set by DeclarerChamps, so
 * that method has to run before any row is handled.
 */
#include "importexport/tables/Calendriers.h"

#include <exception>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/tables/AppelProtege.h"
#include "importexport/tables/ChampsImportKS.h"
#include "importexport/tables/ReferencesImport.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/MethodesDomaine.h"
#include "model/interfaces/ServiceKS_Periode.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Periode.h"

namespace ks {

// The macro yields accessors named Calendriers_RS_ plus the entry name, so renaming an entry also
// means changing its call in ConstruireListeViewChamps.
KS_CHAINE_RESSOURCE(Calendriers, LibNUMERO, "N° d'enregistrement")
KS_CHAINE_RESSOURCE(Calendriers, LibNOM, "Calendrier")
KS_CHAINE_RESSOURCE(Calendriers, LibPERIODE, "Période")
KS_CHAINE_RESSOURCE(Calendriers, LibDOMAINE, "Semaines")

std::vector<TypeViewImportExportChamp> TExportCalendrier::ConstruireListeViewChamps(bool) {
  // The import class returns this same list, so an entry added or renamed here changes both
  // directions.
  return {{QStringLiteral("NUMERO"), Calendriers_RS_LibNUMERO(), 10},
          {QStringLiteral("NOM"), Calendriers_RS_LibNOM(), 30},
          {QStringLiteral("PERIODE"), Calendriers_RS_LibPERIODE(), 14},
          {QStringLiteral("DOMAINE"), Calendriers_RS_LibDOMAINE(), 255}};
}

// ---------------------------------------------------------------------------
// Export

KS_CLASSE_DEFINIE(TExportCalendrier)

void TExportCalendrier::GetNomRefChampsParNomColonneAffichage(const QString&, QStringList& ANomsRef) {
  // No column of this table answers with reference fields, so whatever the caller left in the list
  // is dropped.
  ANomsRef.clear();
}

// The path and the column name differ for two fields: the label at PERIODE goes out as PERIODECAL,
// while the column called PERIODE carries the weeks found at DOMAINE.
void TExportCalendrier::DeclarerChamps() {
  TExportKS::DeclarerChamps();
  const auto chaine = [this](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportString>(QString::fromLatin1(AChemin), QString::fromLatin1(AColonne), false));
  };
  FNumero = chaine("NUMERO", "NUMERO");
  FNom = chaine("NOM", "NOM");
  FPeriode = chaine("PERIODE", "PERIODECAL");
  FDomaine = chaine("DOMAINE", "PERIODE");
}

void TExportCalendrier::InitialiserExport(TCibleExport&) {
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  FCptData = 0;
  // The numbers are copied once, so the loop bound and the progress maximum come from the same
  // list for the whole run.
  const TCardinalDynArray periodes = GetFXiBase().XiPeriode()->GetNumerosArticles();
  FListeCalendriers.assign(periodes.begin(), periodes.end());
  FNbreCalendriers = int32_t(FListeCalendriers.size());
  if (FProgression) {
    FProgression->SetValeurMax(uint32_t(FNbreCalendriers));
    FProgression->SetValeur(0);
  }
}

bool TExportCalendrier::ProchainTupleExport(TCibleExport&, TCorrespondanceExport&) {
  if (FCptData >= FNbreCalendriers) return false;
  TBaseXiKS& base = GetFXiBase();
  const TypePeriode periode = base.XiPeriode()->Lire(FListeCalendriers[std::size_t(FCptData)]);
  // The counter is an index before this line and a position after it: the first row reads element
  // 0 and shows "1".
  ++FCptData;
  FNumero->SetVal(Format(QStringLiteral("%d"), FCptData));
  TXiCalendrier& calendriers = *base.XiCalendrier();
  // A period whose calendar row does not exist is still exported, with an empty calendar name.
  FNom->SetVal(calendriers.ArticleExiste(periode.NumeroCalendrier) ? calendriers.Lire(periode.NumeroCalendrier).Libelle
                                                                  : QString());
  FPeriode->SetVal(periode.Libelle);
  FDomaine->SetVal(TMethodesDomaine::ToStrDomaine(periode.Domaine, false, 0));
  return true;
}

// ---------------------------------------------------------------------------
// Import

KS_CLASSE_DEFINIE(TImportCalendrier)

std::vector<TypeViewImportExportChamp> TImportCalendrier::ConstruireListeViewChamps(bool AAutomatique) {
  return TExportCalendrier::ConstruireListeViewChamps(AAutomatique);
}

void TImportCalendrier::DeclarerChamps() {
  TImportKS::DeclarerChamps();
  FCal = Declarer(std::make_unique<TChampImportString>(QStringLiteral("NOM"), false, 30));
  // PERIODE is the one field ValiderTuple reads without first asking ConcerneChamp.
  FPeriode = Declarer(std::make_unique<TChampImportString>(QStringLiteral("PERIODE"), true, 14));
  FSemaine = Declarer(std::make_unique<TChampImportDomaineKS>(GetFXiBase(), -1, -1, false, QStringLiteral("DOMAINE")));
}

void TImportCalendrier::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportKS::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
  FNumeroDomaine = 0;
  FLibellePrecedent.clear();
  FPremiereLigne = true;
}

bool TImportCalendrier::ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                                     const TypeHandlerImportExport& AHandlerErreur) {
  if (FEnSimulation) return true;
  TBaseXiKS& base = GetFXiBase();
  try {
    const QString nom = ACorresp.ConcerneChamp(FCal) ? FCal->Val() : QString();
    bool cree = false;
    const uint32_t calendrier = ChercherOuCreerCalendrier(base, nom, cree);
    if (!calendrier) {
      if (AHandlerErreur) AHandlerErreur(cCodeCalendrierIntrouvable, this, nullptr, ANumeroLigne, {});
      return false;
    }
    // The flag is read here because the period call below receives the same variable.
    if (cree) AjouterCreationEntite(QStringLiteral("Calendrier"), true);
    // Without this flag an unmapped DOMAINE would compare as a default TypeDomaine and could
    // replace the weeks of an existing period.
    const bool domaineDonne = ACorresp.ConcerneChamp(FSemaine);
    const TypeDomaine semaines = domaineDonne ? FSemaine->GetDomaine() : TypeDomaine();
    // Counted before any creation: a calendar with 3 periods offers order 4, one with none offers
    // 1.
    const uint32_t ordre = uint32_t(base.XiPeriode()->IdentsParCalendrier(calendrier).size()) + 1;
    const uint32_t periode = ChercherOuCreerPeriode(base, FPeriode->Val(), calendrier, semaines, cree, ordre);
    if (!periode) return false;
    if (cree) {
      AjouterCreationEntite(QStringLiteral("Periode"), true);
    } else if (domaineDonne && !(base.XiPeriode()->Lire(periode).Domaine == semaines)) {
      // Reached only when the mapped weeks differ, so an unchanged line makes no service call.
      if (!AppelProtege([&] { ServiceDeBase<IServicePeriode>(base)->ModifierDomaine(periode, semaines); }))
        return false;
    }
    FNumeroDomaine = periode;
    FLibellePrecedent = nom;
    FPremiereLigne = false;
    return true;
  } catch (const Exception&) {
    // Exceptions of either family become a refused line instead of leaving the method.
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace ks
