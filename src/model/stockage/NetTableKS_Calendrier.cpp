#include "model/stockage/NetTableKS_Calendrier.h"

#include "core/objects/ChainesRessources.h"
#include "database/donnees/NetDonnee.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Calendrier.h"
#include "model/interfaces/ServiceKS_Periode.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/stockage/SupDuplication.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetTableKS_Calendrier, Defaut, "Défaut")
KS_CHAINE_RESSOURCE(NetTableKS_Calendrier, Periode, "Période")
KS_CHAINE_RESSOURCE(NetTableKS_Calendrier, IndispoHorsGrille, "Indispo hors grille")
KS_CHAINE_RESSOURCE(NetTableKS_Calendrier, PeriodeNonCreee, "La période %s du calendrier n'a pas pu être créée : %s")
KS_CHAINE_RESSOURCE(NetTableKS_Calendrier, ServicePeriodeAbsent, "aucun service des périodes")

namespace net_table_calendrier {

// The longest label of a period.
constexpr int32_t cTailleLibellePeriodeNTC = 14;
// The tries of a period's creation under the names of TNomCopie.
constexpr int32_t cEssaisPeriodeNTC = 100;

TXiClientServeur_* CopiesUtilisateursNTC(const TNetXiKS& ADescripteur) {
  return ADescripteur.BaseXiKS() ? ADescripteur.BaseXiKS()->XiCopieUtilisateur() : nullptr;
}
TXiClientServeur_* CalendriersNTC(const TNetXiKS& ADescripteur) {
  return ADescripteur.BaseXiKS() ? ADescripteur.BaseXiKS()->XiCalendrier() : nullptr;
}
TXiClientServeur_* RessourcesNTC(const TNetXiKS& ADescripteur) {
  return ADescripteur.BaseXiKS() ? ADescripteur.BaseXiKS()->XiRessource() : nullptr;
}

// An error of the administered-party conversion ("Numero d'administré
// invalide !", "Valeur hors bornes TypeGenreAdministre (%d)") chained into AErreur.
void AjouterErreurAdministreNTC(const Ptr<IResultat>& AErreurAdministre, Ptr<IResultat>& AErreur) {
  if (!AErreurAdministre) return;
  if (!AErreur) AErreur = AErreurAdministre;
  else AErreur->AjouterResultat(AErreurAdministre.get());
}

}  // namespace net_table_calendrier

using namespace net_table_calendrier;

// --- calendars ---------------------------------------------------------------------------

bool TNetCalendrier::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_CALENDRIER"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* libelle =
      AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("LIBELLE"), 30));
  AStructure.AjouterChamp(std::make_unique<TStructureChampBoolean>(QStringLiteral("PARDEFAUT")));
  ColonneReferenceSQL(AStructure, "IDENTPROPRIO", false);
  ClePrimaireSQL(AStructure, "PK_KAL_CALENDRIER", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_CALENDRIER", {libelle});
  return true;
}

void TNetCalendrier::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                            const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_CALENDRIERCOPIEUTILISATEUR", "IDENTPROPRIO", "TXiCopieUtilisateur");
}

void TNetCalendrier::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetCalendrier*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
  AChamps.GetItem(QStringLiteral("PARDEFAUT"))->SetValeur(bool(e.EstParDefaut));
  AChamps.GetItem(QStringLiteral("IDENTPROPRIO"))->SetValeur(e.IdentProprio);
}

void TNetCalendrier::ConvertirLecture(const TypeNetCalendrier& AEnr, TypeCalendrier& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Libelle = AEnr.Libelle;
  ARecord.EstParDefaut = AEnr.EstParDefaut;
  ARecord.Proprietaire = IdentEnNumero(CopiesUtilisateursNTC(*this), AEnr.IdentProprio,
                                       TypeRegleReference::RR_Optionnelle, AErreur, TableConvertie());
}

void TNetCalendrier::ConvertirEcriture(const TypeCalendrier& ARecord, uint32_t, bool, TypeNetCalendrier& AEnr,
                                       Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Libelle = ARecord.Libelle;
  AEnr.EstParDefaut = ARecord.EstParDefaut;
  AEnr.IdentProprio = NumeroEnIdent(CopiesUtilisateursNTC(*this), ARecord.Proprietaire,
                                    TypeRegleReference::RR_Optionnelle, AErreur, TableConvertie());
}

void TNetCalendrierAvant11_0_0::ConvertirLecture(const TypeNetCalendrierAvant11_0_0& AEnr, TypeCalendrier& ARecord,
                                                 Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Libelle = AEnr.Libelle;
  ARecord.EstParDefaut = AEnr.EstParDefaut;
  ARecord.Proprietaire = IdentEnNumero(CopiesUtilisateursNTC(*this), AEnr.IdentProprio,
                                       TypeRegleReference::RR_Optionnelle, AErreur, TableConvertie());
  if (ActionPeriodes) ActionPeriodes->SetInfos(AEnr.Ident, AEnr.Calendrier, AEnr.LibPeriodes);
}

// --- the periods of an older calendar ---------------------------------------------------------

void TActionPLACreationTablePeriode::SetInfos(uint32_t AIdentCalendrier, const TypeDomaine (&ADomaines)[5],
                                              const QString (&ALibelles)[5]) {
  FIdentCalendrier = AIdentCalendrier;
  for (std::size_t i = 0; i < 5; ++i) {
    FDomaines[i] = ADomaines[i];
    FLibelles[i] = ALibelles[i];
  }
  Activer();
}

TColor TActionPLACreationTablePeriode::CouleurPeriode(int32_t AIndice) {
  // (red, green, blue) as red + 256 x green + 65536 x blue.
  static constexpr TColor couleurs[5] = {TColor(181 + 256 * 243 + 65536 * 181), TColor(153 + 256 * 204 + 65536 * 255),
                                         TColor(153 + 256 * 255 + 65536 * 255), TColor(255 + 256 * 255 + 65536 * 204),
                                         TColor(204 + 256 * 153 + 65536 * 255)};
  return AIndice >= 1 && AIndice <= 5 ? couleurs[AIndice - 1] : TColor(0);
}

void TActionPLACreationTablePeriode::Executer(uint32_t, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  if (!base) return;
  TXiCalendrier* calendriers = base->XiCalendrier();
  TXiPeriode* periodes = base->XiPeriode();
  const uint32_t calendrier =
      IdentEnNumero(calendriers, FIdentCalendrier, TypeRegleReference::RR_Optionnelle, AErreur, calendriers);
  if (calendrier == 0 || !periodes) return;
  const Ptr<IServicePeriode> service = GetService<IServicePeriode>(base->ListeProxies());
  for (int32_t i = 1; i <= 5; ++i) {
    const TypeDomaine& domaine = FDomaines[std::size_t(i - 1)];
    if (domaine.EstVide()) continue;
    QString libelle = FLibelles[std::size_t(i - 1)];
    if (libelle.isEmpty()) libelle = NetTableKS_Calendrier_RS_Periode() + u' ' + QString::number(i);
    const QString origine = libelle;
    if (!service) {
      AjouterErreurFormat(Nouveau<TErreur>(NetTableKS_Calendrier_RS_ServicePeriodeAbsent()).get(), AErreur,
                          NetTableKS_Calendrier_RS_PeriodeNonCreee(), origine, NetTableKS_Calendrier_RS_ServicePeriodeAbsent());
      continue;
    }
    const uint32_t ordre = uint32_t(periodes->IdentsParCalendrier(calendrier).size()) + 1;
    TNomCopie noms;
    noms.Init(origine, QString(), QString(), cTailleLibellePeriodeNTC, cEssaisPeriodeNTC, true);
    uint32_t numero = 0;
    // A refused creation is tried again under the next name; once the tries
    // are spent the period is reported and the next one follows (a creation
    // refused for another reason than its name would otherwise never end).
    for (;;) {
      try {
        service->Creer(libelle, calendrier, domaine, ordre, numero);
        break;
      } catch (const Exception& e) {
        numero = 0;
        if (noms.NombreMaximalEssaiAtteint()) {
          const Ptr<IResultat> detail = Nouveau<TErreur>(e.Message());
          AjouterErreurFormat(detail.get(), AErreur, NetTableKS_Calendrier_RS_PeriodeNonCreee(), origine, e.Message());
          break;
        }
        libelle = noms.ProchainNomDestination();
      }
    }
    if (numero == 0) continue;
    try {
      service->ModifierCouleur(numero, CouleurPeriode(i));
    } catch (const Exception&) {
      // The period keeps the colour of a new period.
    }
  }
}

void TGestionnaireArticlesInitiauxCalendrier::CreerArticlesInitiaux(bool) {
  TBaseXiKS* base = BaseXiKS();
  TXiCalendrier* table = base ? base->XiCalendrier() : nullptr;
  if (!table || table->NumeroCalendrierParDefaut() != 0) return;
  try {
    if (const Ptr<IServiceCalendrier> service = GetService<IServiceCalendrier>(base->ListeProxies())) {
      uint32_t numero = 0;
      service->Creer(NetTableKS_Calendrier_RS_Defaut(), 0, true, numero);
    }
  } catch (const Exception&) {
    // The base stays without a default calendar; the next reading tries again.
  }
}

// --- periods -------------------------------------------------------------------------------

bool TNetPeriode::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_PERIODE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* libelle =
      AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("LIBELLE"), 14));
  TStructureChamp* calendrier = ColonneReferenceSQL(AStructure, "IDENTCALENDRIER", false);
  AStructure.AjouterChamp(std::make_unique<TStructureChampDomaine>(QStringLiteral("DOMAINE")));
  TStructureChamp* ordre = AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("ORDRE")));
  ordre->SetNullInterdit(true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampCouleur>(QStringLiteral("COULEUR")));
  ClePrimaireSQL(AStructure, "PK_KAL_PERIODE", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_PERIODELIBELLE", {calendrier, libelle});
  IndexUniqueSQL(AStructure, "IX_KAL_PERIODEORDRE", {calendrier, ordre});
  return true;
}

void TNetPeriode::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                         const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_PERIODECALENDRIER", "IDENTCALENDRIER", "TXiCalendrier");
}

void TNetPeriode::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetPeriode*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
  AChamps.GetItem(QStringLiteral("IDENTCALENDRIER"))->SetValeur(e.IdentCalendrier);
  AChamps.GetItem(QStringLiteral("DOMAINE"))->SetValeur(e.Domaine);
  AChamps.GetItem(QStringLiteral("ORDRE"))->SetValeur(e.Ordre);
  AChamps.GetItem(QStringLiteral("COULEUR"))->SetValeur(int32_t(e.Couleur));
}

void TNetPeriode::ConvertirLecture(const TypeNetPeriode& AEnr, TypePeriode& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Libelle = AEnr.Libelle;
  ARecord.NumeroCalendrier = IdentEnNumero(CalendriersNTC(*this), AEnr.IdentCalendrier,
                                           TypeRegleReference::RR_Optionnelle, AErreur, TableConvertie());
  ARecord.Domaine = AEnr.Domaine;
  ARecord.Ordre = AEnr.Ordre;
  ARecord.Couleur = AEnr.Couleur;
}

void TNetPeriode::ConvertirEcriture(const TypePeriode& ARecord, uint32_t, bool, TypeNetPeriode& AEnr,
                                    Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Libelle = ARecord.Libelle;
  AEnr.IdentCalendrier = NumeroEnIdent(CalendriersNTC(*this), ARecord.NumeroCalendrier,
                                       TypeRegleReference::RR_Optionnelle, AErreur, TableConvertie());
  AEnr.Domaine = ARecord.Domaine;
  AEnr.Ordre = ARecord.Ordre;
  AEnr.Couleur = ARecord.Couleur;
}

// --- public holidays -------------------------------------------------------------------------

bool TNetJourFerie::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_JOURFERIE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* debut = AStructure.AjouterChamp(std::make_unique<TStructureChampDate>(QStringLiteral("DATEDEBUT")));
  debut->SetNullInterdit(true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampDate>(QStringLiteral("DATEFIN")))->SetNullInterdit(true);
  ClePrimaireSQL(AStructure, "PK_KAL_JOURFERIE", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_JOURFERIE_DATEDEBUT", {debut});
  return true;
}

void TNetJourFerie::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetJourFerie*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("DATEDEBUT"))->SetValeur(double(e.DateDebut));
  AChamps.GetItem(QStringLiteral("DATEFIN"))->SetValeur(double(e.DateFin));
}

void TNetJourFerie::ConvertirLecture(const TypeNetJourFerie& AEnr, TypeJourFerie& ARecord, Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.DateDebut = AEnr.DateDebut;
  ARecord.DateFin = AEnr.DateFin;
}

void TNetJourFerie::ConvertirEcriture(const TypeJourFerie& ARecord, uint32_t, bool, TypeNetJourFerie& AEnr,
                                      Ptr<IResultat>&) {
  AEnr.Ident = ARecord.Ident;
  AEnr.DateDebut = ARecord.DateDebut;
  AEnr.DateFin = ARecord.DateFin;
}

// --- availabilities ----------------------------------------------------------------------------

bool TNetDisponibiliteRessource::DeclarerStructureSQL(TStructureTable& AStructure) {
  DeclarerDisponibiliteSQL(AStructure, "KAL_DISPONIBILITERESSOURCE", "PK_KAL_DISPONIBILITERESSOURCE");
  return true;
}

void TNetDisponibiliteRessource::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                        const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_DISPONIBILITERESSOURCERESS", "IDENTARTICLE", "TXiRessource");
}

void TNetDisponibiliteRessource::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  RemplirDisponibiliteSQL(AChamps, *static_cast<const TypeNetDisponibilite*>(AEnregistrement));
}

void TNetDisponibiliteRessource::ConvertirLecture(const TypeNetDisponibilite& AEnr, TypeDisponibiliteRessource& ARecord,
                                                  Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Genre = AEnr.Genre;
  ARecord.NumeroRessource = IdentEnNumero(RessourcesNTC(*this), uint32_t(AEnr.IdentArticle),
                                          TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  ARecord.PlaceDebut = AEnr.PlaceDebut;
  ARecord.PlaceFin = AEnr.PlaceFin;
  ARecord.DomaineDisponibilite = AEnr.DomaineDisponibilite;
  if (const TGestionConversionGrilleHoraire* conversion = ConversionGrille(BaseXiKS()))
    if (!conversion->ConvertirPlaceDebutEtPlaceFin(ARecord.PlaceDebut, ARecord.PlaceFin))
      // The row is dropped: its span has no place in the new grid.
      AErreur = Nouveau<TErreurAbandonLectureArticle>(NetTableKS_Calendrier_RS_IndispoHorsGrille());
}

void TNetDisponibiliteRessource::ConvertirEcriture(const TypeDisponibiliteRessource& ARecord, uint32_t, bool,
                                                   TypeNetDisponibilite& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentArticle = int32_t(NumeroEnIdent(RessourcesNTC(*this), ARecord.NumeroRessource,
                                            TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie()));
  AEnr.Genre = ARecord.Genre;
  AEnr.PlaceDebut = ARecord.PlaceDebut;
  AEnr.PlaceFin = ARecord.PlaceFin;
  AEnr.DomaineDisponibilite = ARecord.DomaineDisponibilite;
}

// --- protections ---------------------------------------------------------------------------------

bool TNetProtectionRessource::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_PROTECTIONRESSOURCE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("GENRERESSOURCE"), 25))
      ->SetNullInterdit(true);
  ColonneReferenceSQL(AStructure, "IDENTRESSOURCE", true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("GENREADMINISTRE"), 25))
      ->SetNullInterdit(true);
  ColonneReferenceSQL(AStructure, "IDENTUTILISATEUR", false);
  ColonneReferenceSQL(AStructure, "IDENTGROUPE", false);
  ClePrimaireSQL(AStructure, "PK_KAL_PROTECTIONRESSOURCE", ident);
  return true;
}

void TNetProtectionRessource::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                     const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_PROTECTIONRESS_RESSOURCE", "IDENTRESSOURCE", "TXiRessource");
  CleEtrangereSQL(AStructure, AStructures, "FK_PROTECTIONRESS_USER", "IDENTUTILISATEUR", "TXiCopieUtilisateur");
  CleEtrangereSQL(AStructure, AStructures, "FK_PROTECTIONRESS_GRPUSER", "IDENTGROUPE", "TXiCopieGroupeUtilisateur");
}

void TNetProtectionRessource::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetProtectionRessource*>(AEnregistrement);
  const bool utilisateur = e.NetAdministre.Genre == TypeGenreAdministre::User;
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("GENRERESSOURCE"))->SetValeur(IdentifiantEnum(e.GenreRessource));
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE"))->SetValeur(e.IdentRessource);
  AChamps.GetItem(QStringLiteral("GENREADMINISTRE"))->SetValeur(GenreAdministreEnChaine(e.NetAdministre.Genre));
  AChamps.GetItem(QStringLiteral("IDENTUTILISATEUR"))->SetValeur(utilisateur ? e.NetAdministre.IdentAdministre : 0u);
  AChamps.GetItem(QStringLiteral("IDENTGROUPE"))
      ->SetValeur(e.NetAdministre.Genre == TypeGenreAdministre::Grp ? e.NetAdministre.IdentAdministre : 0u);
}

void TNetProtectionRessource::ConvertirLecture(const TypeNetProtectionRessource& AEnr, TypeProtectionRessource& ARecord,
                                               Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.GenreRessource = AEnr.GenreRessource;
  ARecord.NumeroRessource = IdentEnNumero(RessourcesNTC(*this), AEnr.IdentRessource,
                                          TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  ARecord.Administre = TypeAdministre{AEnr.NetAdministre.Genre, 0};
  TBaseXiKS* base = BaseXiKS();
  if (!base || !base->Requetes().AdministreUtilisateur) return;
  // An Ident no copy carries reads as 0, without error.
  AjouterErreurAdministreNTC(base->Requetes().AdministreUtilisateur->ArticleDepuisAdministre(
                                 TypeAdministre{AEnr.NetAdministre.Genre, AEnr.NetAdministre.IdentAdministre},
                                 ARecord.Administre),
                             AErreur);
}

void TNetProtectionRessource::ConvertirEcriture(const TypeProtectionRessource& ARecord, uint32_t, bool,
                                                TypeNetProtectionRessource& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.GenreRessource = ARecord.GenreRessource;
  AEnr.IdentRessource = NumeroEnIdent(RessourcesNTC(*this), ARecord.NumeroRessource, TypeRegleReference::RR_Obligatoire,
                                      AErreur, TableConvertie());
  AEnr.NetAdministre.Genre = ARecord.Administre.Genre;
  TBaseXiKS* base = BaseXiKS();
  if (!base || !base->Requetes().AdministreUtilisateur) return;
  TypeAdministre administre;
  AjouterErreurAdministreNTC(base->Requetes().AdministreUtilisateur->AdministreDepuisArticle(ARecord.Administre, administre),
                             AErreur);
  AEnr.NetAdministre.IdentAdministre = administre.NumeroAdministre;
}

// --- instanciators -------------------------------------------------------------------------------

TNetXi* TInstanciateursCalendrier::Calendrier(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(9), {&FabriqueNetXiKS<TNetCalendrierAvant11_0_0>},
                                          &FabriqueNetXiKS<TNetCalendrier>, &TXiCalendrier::Class());
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (!base) return descripteur;
  base->DeclarerGestionnaireArticlesInitiaux(TXiCalendrier::Class(),
                                             Nouveau<TGestionnaireArticlesInitiauxCalendrier>(base).get());
  if (auto* ancien = dynamic_cast<TNetCalendrierAvant11_0_0*>(descripteur)) {
    auto action = std::make_unique<TActionPLACreationTablePeriode>(base);
    ancien->ActionPeriodes = action.get();
    descripteur->AjouterActionPostLecture(std::move(action));
  }
  return descripteur;
}

TNetXi* TInstanciateursCalendrier::Periode(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(40), {}, &FabriqueNetXiKS<TNetPeriode>, &TXiPeriode::Class());
}

TNetXi* TInstanciateursCalendrier::JourFerie(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(23), {}, &FabriqueNetXiKS<TNetJourFerie>, &TXiJourFerie::Class());
}

TNetXi* TInstanciateursCalendrier::DisponibiliteRessource(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(78), {}, &FabriqueNetXiKS<TNetDisponibiliteRessource>,
                           &TXiDisponibiliteRessource::Class());
}

TNetXi* TInstanciateursCalendrier::ProtectionRessource(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(88), {}, &FabriqueNetXiKS<TNetProtectionRessource>,
                           &TXiProtectionRessource::Class());
}

}  // namespace ks
