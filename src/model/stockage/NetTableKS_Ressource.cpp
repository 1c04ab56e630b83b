#include "model/stockage/NetTableKS_Ressource.h"

#include <algorithm>
#include <limits>

#include "core/text/ChainesAleatoires.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/parametres/TypesParametres.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_StatutProfesseur.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {

namespace net_table_ressource {

// The ratio x 10000 of the status an unknown stored status reads as.
constexpr int32_t cRapportStatutReferenceNTR = 4887;
// The ECTS threshold of a group read from a file below 12.0.0: the mark 10.00.
constexpr uint16_t cSeuilRattrapageAncienNTR = 2560;

TypeGenreRessource GenreNTR(uint32_t AGenre) { return static_cast<TypeGenreRessource>(uint8_t(AGenre)); }

bool EstGroupeNTR(TypeGenreRessource AGenre) {
  return AGenre == TypeGenreRessource::Groupe || AGenre == TypeGenreRessource::Classe ||
         AGenre == TypeGenreRessource::TD || AGenre == TypeGenreRessource::Option;
}

// A reference read under "X when 0 or unknown" (AZeroGarde: 0 stays 0); X is
// asked for only when it is needed.
template <class F>
uint32_t IdentEnNumeroOuXNTR(TXiClientServeur_* ATable, uint32_t AIdent, bool AZeroGarde, Ptr<IResultat>& AErreur,
                             const TObject* AConvertie, F AX) {
  if (AIdent == 0 && AZeroGarde) return 0;
  const uint32_t numero = IdentEnNumero(ATable, AIdent, TypeRegleReference::RR_Tolerante, AErreur, AConvertie);
  return numero != 0 ? numero : AX();
}

QString TexteEnumNTR(uint32_t AOrdinal, std::initializer_list<const char*> ANoms) {
  return AOrdinal < ANoms.size() ? QString::fromLatin1(ANoms.begin()[AOrdinal]) : QString();
}

// The fields the older layouts share with the current one, copied.
template <class A>
void CopierCommunNTR(const A& AAncien, TypeNetRessource& AEnr) {
  AEnr.Ident = AAncien.Ident;
  AEnr.Identifiant = AAncien.Identifiant;
  AEnr.Nom = AAncien.Nom;
  AEnr.Code = AAncien.Code;
  AEnr.EffectifSaisi = AAncien.EffectifSaisi;
  AEnr.EstPublie = AAncien.EstPublie;
  AEnr.MaxHeuresJour = AAncien.MaxHeuresJour;
  AEnr.MaxHeuresHebdo = AAncien.MaxHeuresHebdo;
  AEnr.DomaineModifie = AAncien.DomaineModifie;
  AEnr.IdentProprietaire = AAncien.IdentProprietaire;
  AEnr.Genre = AAncien.Genre;
  AEnr.QuotiteService = AAncien.QuotiteService;
  AEnr.QuotiteT1 = AAncien.QuotiteT1;
  AEnr.QuotiteT1MaxHebdo = AAncien.QuotiteT1MaxHebdo;
  AEnr.QuotiteT1MaxCycle = AAncien.QuotiteT1MaxCycle;
  AEnr.QuotiteT2 = AAncien.QuotiteT2;
  AEnr.QuotiteT3 = AAncien.QuotiteT3;
  AEnr.NombreMoisDeTravail = AAncien.NombreMoisDeTravail;
  AEnr.QuotiteMensuelle = AAncien.QuotiteMensuelle;
  AEnr.ModeCalculHS = AAncien.ModeCalculHS;
  AEnr.IdentCivilite = AAncien.IdentCivilite;
  AEnr.IdentStatut = AAncien.IdentStatut;
  AEnr.Prenom = AAncien.Prenom;
  AEnr.Email = AAncien.Email;
  AEnr.NomJF = AAncien.NomJF;
  AEnr.Adresse = AAncien.Adresse;
  AEnr.Telephone.Fixe = AAncien.Telephone.Fixe;
  AEnr.Telephone.Portable = AAncien.Telephone.Portable;
  AEnr.InfoNaissance.Date = AAncien.InfoNaissance.Date;
  AEnr.IdentCalendrier = AAncien.IdentCalendrier;
  AEnr.LiensSelonEleves = AAncien.LiensSelonEleves;
  AEnr.NombreSalles = AAncien.NombreSalles;
  AEnr.Protection = AAncien.Protection;
  AEnr.IdentSite = AAncien.IdentSite;
  AEnr.JoursParAnMaximum = AAncien.JoursParAnMaximum;
  AEnr.JoursParSemaineMaximum = AAncien.JoursParSemaineMaximum;
  AEnr.DemiJoursParSemaineMaximum = AAncien.DemiJoursParSemaineMaximum;
  AEnr.AvecReceptionSMS = AAncien.AvecReceptionSMS;
  AEnr.AvecReceptionEMAIL = AAncien.AvecReceptionEMAIL;
  AEnr.AccessibleALaReservation = AAncien.AccessibleALaReservation;
}

// The identifiers of a 10.x or older teacher or room handed to the action.
template <class A>
void TransmettreIdentifiantsNTR(const TActionsLectureRessource& AActions, const A& AAncien, Ptr<IResultat>& AErreur) {
  const TypeGenreRessource genre = GenreNTR(AAncien.Genre);
  if (!AActions.ActionIdentifiants ||
      (genre != TypeGenreRessource::Professeur && genre != TypeGenreRessource::Salle))
    return;
  try {
    AActions.ActionIdentifiants->SetInfos(AAncien.IdentifiantConnexion, AAncien.IdentifiantCAS, AAncien.MotDePasse);
  } catch (const Exception& e) {
    // The row keeps no login; the reading goes on.
    AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
  }
}

}  // namespace net_table_ressource

using namespace net_table_ressource;

// --- reading -----------------------------------------------------------------------

void LireRessourceKS(TNetXiKS& ADescripteur, const TActionsLectureRessource&, const TypeNetRessource& AEnr,
                     TypeDispositionRessource ADisposition, TypeRessource& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = ADescripteur.BaseXiKS();
  const TObject* convertie = ADescripteur.TableConvertie();
  const bool avant12 = ADisposition < TypeDispositionRessource::Courante;
  const bool avant11 = ADisposition < TypeDispositionRessource::Avant_12_0_0;
  const bool avant10 = ADisposition < TypeDispositionRessource::Avant_11_0_0;
  const TypeGenreRessource genre = GenreNTR(AEnr.Genre);
  const bool professeur = genre == TypeGenreRessource::Professeur;
  const bool salle = genre == TypeGenreRessource::Salle;
  const bool groupe = EstGroupeNTR(genre);
  auto table = [base](auto AAcces) -> TXiClientServeur_* { return base ? (base->*AAcces)() : nullptr; };

  // 1-2. The genre's new-row defaults, then what every genre carries.
  if (auto* ressources = dynamic_cast<TXiRessource*>(ADescripteur.Table())) ressources->InitialiserArticle(ARecord, genre);
  else ARecord.Genre = genre;
  ARecord.Ident = AEnr.Ident;
  ARecord.Nom = AEnr.Nom;
  if (!avant11) ARecord.LibelleLong = AEnr.LibelleLong;
  ARecord.Identifiant = AEnr.Identifiant;
  // 3.
  if (salle && !avant11) ARecord.Telephone.Fixe = AEnr.Telephone.Fixe;
  if (!professeur) ARecord.Prenom = AEnr.Prenom;
  // 4.
  if (professeur) {
    ARecord.Prenom = AEnr.Prenom;
    ARecord.NomJF = AEnr.NomJF;
    TAdresseNetHelper::NetAdresseToAdresse(base, convertie, AErreur, ARecord.Adresse, AEnr.Adresse);
    ARecord.Telephone.Fixe = AEnr.Telephone.Fixe;
    ARecord.Telephone.Portable.Indicatif = NormaliserIndicatif(AEnr.Telephone.Portable.Indicatif);
    ARecord.Telephone.Portable.Numero = AEnr.Telephone.Portable.Numero;
    ARecord.Telephone.Bureau = avant12 ? QString() : AEnr.Telephone.Bureau;
    ARecord.InfoNaissance.Date = AEnr.InfoNaissance.Date;
    ARecord.InfoNaissance.NumeroLieu =
        avant12 ? 0
                : IdentEnNumero(table(&TBaseXiKS::XiLieu), uint32_t(AEnr.InfoNaissance.IdentLieu),
                                TypeRegleReference::RR_Tolerante, AErreur, convertie);
  }
  // 5.
  if (professeur || !avant12) ARecord.Email = AEnr.Email;
  ARecord.Code = AEnr.Code;
  ARecord.NumeroCalendrier = 0;
  ARecord.Protection = TypeProtectionAcces::AccesLibre;
  ARecord.EffectifSaisi = AEnr.EffectifSaisi;
  ARecord.EstPublie = AEnr.EstPublie;
  ARecord.MaxHeuresJour = AEnr.MaxHeuresJour;
  ARecord.MaxHeuresHebdo = AEnr.MaxHeuresHebdo;
  ARecord.DomaineModifie = AEnr.DomaineModifie;
  ARecord.Proprietaire = IdentEnNumero(table(&TBaseXiKS::XiCopieUtilisateur), AEnr.IdentProprietaire,
                                       TypeRegleReference::RR_Tolerante, AErreur, convertie);
  // 6.
  if (salle) {
    ARecord.NombreSalles = int32_t(AEnr.NombreSalles);
    ARecord.Protection = static_cast<TypeProtectionAcces>(uint8_t(AEnr.Protection));
    ARecord.AccessibleALAReservation = AEnr.AccessibleALaReservation;
    TXiSite* sites = base ? base->XiSite() : nullptr;
    ARecord.NumeroSite = IdentEnNumeroOuXNTR(sites, AEnr.IdentSite, false, AErreur, convertie, [sites] {
      return sites ? sites->NumeroSiteParDefaut(TypeSitePour::spSalle) : 0u;
    });
  }
  // 7.
  if (groupe) {
    TXiCalendrier* calendriers = base ? base->XiCalendrier() : nullptr;
    ARecord.NumeroCalendrier = IdentEnNumeroOuXNTR(calendriers, AEnr.IdentCalendrier, false, AErreur, convertie,
                                                   [calendriers] {
                                                     return calendriers ? calendriers->NumeroCalendrierParDefaut() : 0u;
                                                   });
    ARecord.LiensSelonEleves = AEnr.LiensSelonEleves;
    if (!avant10) ARecord.Couleur = AEnr.Couleur;
    if (avant12) {
      ARecord.ECTSAttributionParModule = true;
      ARecord.ECTSAvecRattrapage = false;
      ARecord.ECTSNoteSeuilRattrapage = cSeuilRattrapageAncienNTR;
    } else {
      ARecord.ECTSAttributionParModule = AEnr.ECTSAttributionParModule;
      ARecord.ECTSAvecRattrapage = AEnr.ECTSAvecRattrapage;
      ARecord.ECTSNoteSeuilRattrapage = AEnr.ECTSNoteSeuilRattrapage;
    }
  }
  // 8.
  if (professeur) {
    // Quotas were hundredths of an hour below 10.0.0 (version 10.x files included).
    const auto quotite = [avant11](int32_t AValeur) { return avant11 ? TCustomTime::CentihourToMinute(AValeur) : AValeur; };
    ARecord.QuotiteService = quotite(AEnr.QuotiteService);
    ARecord.QuotiteT1 = quotite(AEnr.QuotiteT1);
    ARecord.QuotiteT1MaxHebdo = quotite(AEnr.QuotiteT1MaxHebdo);
    ARecord.QuotiteT1MaxCycle = quotite(AEnr.QuotiteT1MaxCycle);
    ARecord.QuotiteT2 = quotite(AEnr.QuotiteT2);
    ARecord.QuotiteT3 = quotite(AEnr.QuotiteT3);
    ARecord.QuotiteMensuelle = quotite(AEnr.QuotiteMensuelle);
    ARecord.NombreMoisDeTravail = AEnr.NombreMoisDeTravail;
    ARecord.ModeCalculHS = static_cast<TypeModeCalculHS>(uint8_t(AEnr.ModeCalculHS));
    ARecord.JoursParAnMaximum = AEnr.JoursParAnMaximum;
    ARecord.JoursParSemaineMaximum = AEnr.JoursParSemaineMaximum;
    ARecord.DemiJoursParSemaineMaximum = AEnr.DemiJoursParSemaineMaximum;
    ARecord.AvecReceptionSMS = AEnr.AvecReceptionSMS;
    ARecord.AvecReceptionEMAIL = AEnr.AvecReceptionEMAIL;
    ARecord.NumeroCivilite = IdentEnNumero(table(&TBaseXiKS::XiCivilite), AEnr.IdentCivilite,
                                           TypeRegleReference::RR_Tolerante, AErreur, convertie);
    TXiStatutProfesseur* statuts = base ? base->XiStatutProfesseur() : nullptr;
    ARecord.NumeroStatut = IdentEnNumeroOuXNTR(statuts, AEnr.IdentStatut, true, AErreur, convertie, [statuts] {
      return statuts ? statuts->StatutParRapport(cRapportStatutReferenceNTR) : 0u;
    });
    ARecord.NumeroPhoto = avant12 ? 0
                                  : IdentEnNumero(table(&TBaseXiKS::XiFichierExterne), AEnr.IdentPhoto,
                                                  TypeRegleReference::RR_Tolerante, AErreur, convertie);
    TXiAutorisationProfesseur* profils = base ? base->XiAutorisationProfesseur() : nullptr;
    const auto predefini = [profils] { return profils ? profils->NumeroProfilPredefini() : 0u; };
    ARecord.NumeroAutorisation =
        avant12 ? predefini() : IdentEnNumeroOuXNTR(profils, AEnr.IdentAutorisation, false, AErreur, convertie, predefini);
  }
  // 9.
  ARecord.CoutHoraire = avant10 ? 0
                                : IdentEnNumero(table(&TBaseXiKS::XiCoutHoraire), AEnr.CoutHoraire,
                                                TypeRegleReference::RR_Tolerante, AErreur, convertie);
  ARecord.PeriodeZOLDeporte =
      avant11 ? TypePeriodeZOLDeporte::pesd_Jour : static_cast<TypePeriodeZOLDeporte>(uint8_t(AEnr.PeriodeZOLDeporte));
  ARecord.Memo = avant11 ? QString() : AEnr.Memo;
  ARecord.CodeFiscal = avant12 ? QString() : AEnr.CodeFiscal;
  // 10.
  if (genre == TypeGenreRessource::Classe) {
    if (avant11) {
      ARecord.NumeroMaquetteReleve = base && base->XiMaquetteReleve() ? base->XiMaquetteReleve()->NumeroMaquetteParDefaut() : 0;
      ARecord.NumeroMaquetteBulletin =
          base && base->XiMaquetteBulletin() ? base->XiMaquetteBulletin()->NumeroMaquetteParDefaut() : 0;
    } else {
      ARecord.NumeroMaquetteReleve = IdentEnNumero(table(&TBaseXiKS::XiMaquetteReleve), AEnr.IdentMaquetteReleve,
                                                   TypeRegleReference::RR_Tolerante, AErreur, convertie);
      ARecord.NumeroMaquetteBulletin = IdentEnNumero(table(&TBaseXiKS::XiMaquetteBulletin), AEnr.IdentMaquetteBulletin,
                                                     TypeRegleReference::RR_Tolerante, AErreur, convertie);
    }
  }
  // 11. The closing step: the maxima in the grid the base is opened with.
  if (const TGestionConversionGrilleHoraire* conversion = ConversionGrille(base))
    conversion->ConvertirMaximaRessource(ARecord.MaxHeuresJour, ARecord.MaxHeuresHebdo, professeur,
                                         ARecord.JoursParSemaineMaximum, ARecord.DemiJoursParSemaineMaximum);
}

void TNetRessource::ConvertirLecture(const TypeNetRessource& AEnregistrement, TypeRessource& ARecord,
                                     Ptr<IResultat>& AErreur) {
  LireRessourceKS(*this, *this, AEnregistrement, TypeDispositionRessource::Courante, ARecord, AErreur);
}

void TNetRessourceAvant_12_0_0::ConvertirLecture(const TypeNetRessourceAvant_12_0_0& AEnregistrement,
                                                 TypeRessource& ARecord, Ptr<IResultat>& AErreur) {
  TypeNetRessource e;
  CopierCommunNTR(AEnregistrement, e);
  e.LibelleLong = AEnregistrement.LibelleLong;
  e.Couleur = AEnregistrement.Couleur;
  e.CoutHoraire = AEnregistrement.CoutHoraire;
  e.PeriodeZOLDeporte = AEnregistrement.PeriodeZOLDeporte;
  e.Memo = AEnregistrement.Memo;
  e.IdentMaquetteReleve = AEnregistrement.IdentMaquetteReleve;
  e.IdentMaquetteBulletin = AEnregistrement.IdentMaquetteBulletin;
  LireRessourceKS(*this, *this, e, TypeDispositionRessource::Avant_12_0_0, ARecord, AErreur);
}

void TNetRessourceAvant_11_0_0::ConvertirLecture(const TypeNetRessourceAvant_11_0_0& AEnregistrement,
                                                 TypeRessource& ARecord, Ptr<IResultat>& AErreur) {
  TypeNetRessource e;
  CopierCommunNTR(AEnregistrement, e);
  e.Couleur = AEnregistrement.Couleur;
  e.CoutHoraire = AEnregistrement.CoutHoraire;
  LireRessourceKS(*this, *this, e, TypeDispositionRessource::Avant_11_0_0, ARecord, AErreur);
  TransmettreIdentifiantsNTR(*this, AEnregistrement, AErreur);
}

void TNetRessourceAvant_10_0_0::ConvertirLecture(const TypeNetRessourceAvant_10_0_0& AEnregistrement,
                                                 TypeRessource& ARecord, Ptr<IResultat>& AErreur) {
  TypeNetRessource e;
  CopierCommunNTR(AEnregistrement, e);
  LireRessourceKS(*this, *this, e, TypeDispositionRessource::Avant_10_0_0, ARecord, AErreur);
  // The managers before the identifiers, as the actions run.
  if (ActionLogisticien && GenreNTR(AEnregistrement.Genre) == TypeGenreRessource::Salle)
    ActionLogisticien->SetInfos(AEnregistrement.EmailResponsable);
  TransmettreIdentifiantsNTR(*this, AEnregistrement, AErreur);
}

// --- writing -----------------------------------------------------------------------

void TNetRessource::ConvertirEcriture(const TypeRessource& ARecord, uint32_t, bool, TypeNetRessource& AEnr,
                                      Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const TObject* convertie = TableConvertie();
  auto table = [base](auto AAcces) -> TXiClientServeur_* { return base ? (base->*AAcces)() : nullptr; };
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  AEnr.Ident = ARecord.Ident;
  AEnr.Nom = ARecord.Nom;
  AEnr.LibelleLong = ARecord.LibelleLong;
  AEnr.Identifiant = ARecord.Identifiant;
  AEnr.Code = ARecord.Code;
  AEnr.EffectifSaisi = ARecord.EffectifSaisi;
  AEnr.Genre = uint32_t(ARecord.Genre);
  AEnr.EstPublie = ARecord.EstPublie;
  AEnr.MaxHeuresJour = ARecord.MaxHeuresJour;
  AEnr.MaxHeuresHebdo = ARecord.MaxHeuresHebdo;
  AEnr.DomaineModifie = ARecord.DomaineModifie;
  AEnr.Email = ARecord.Email;
  AEnr.IdentProprietaire =
      NumeroEnIdent(table(&TBaseXiKS::XiCopieUtilisateur), ARecord.Proprietaire, optionnelle, AErreur, convertie);
  switch (ARecord.Genre) {
    case TypeGenreRessource::Professeur:
      AEnr.Prenom = ARecord.Prenom;
      AEnr.NomJF = ARecord.NomJF;
      AEnr.QuotiteService = ARecord.QuotiteService;
      AEnr.QuotiteT1 = ARecord.QuotiteT1;
      AEnr.QuotiteT1MaxHebdo = ARecord.QuotiteT1MaxHebdo;
      AEnr.QuotiteT1MaxCycle = ARecord.QuotiteT1MaxCycle;
      AEnr.QuotiteT2 = ARecord.QuotiteT2;
      AEnr.QuotiteT3 = ARecord.QuotiteT3;
      AEnr.QuotiteMensuelle = ARecord.QuotiteMensuelle;
      AEnr.NombreMoisDeTravail = ARecord.NombreMoisDeTravail;
      AEnr.ModeCalculHS = uint32_t(ARecord.ModeCalculHS);
      AEnr.Telephone.Fixe = ARecord.Telephone.Fixe;
      AEnr.Telephone.Portable.Indicatif = ARecord.Telephone.Portable.Indicatif;
      AEnr.Telephone.Portable.Numero = ARecord.Telephone.Portable.Numero;
      AEnr.Telephone.Bureau = ARecord.Telephone.Bureau;
      AEnr.InfoNaissance.Date = ARecord.InfoNaissance.Date;
      AEnr.JoursParAnMaximum = ARecord.JoursParAnMaximum;
      AEnr.JoursParSemaineMaximum = ARecord.JoursParSemaineMaximum;
      AEnr.DemiJoursParSemaineMaximum = ARecord.DemiJoursParSemaineMaximum;
      AEnr.AvecReceptionSMS = ARecord.AvecReceptionSMS;
      AEnr.AvecReceptionEMAIL = ARecord.AvecReceptionEMAIL;
      TAdresseNetHelper::AdresseToNetAdresse(base, convertie, AErreur, AEnr.Adresse, ARecord.Adresse);
      AEnr.IdentCivilite =
          NumeroEnIdent(table(&TBaseXiKS::XiCivilite), ARecord.NumeroCivilite, obligatoire, AErreur, convertie);
      AEnr.IdentStatut =
          NumeroEnIdent(table(&TBaseXiKS::XiStatutProfesseur), ARecord.NumeroStatut, optionnelle, AErreur, convertie);
      AEnr.InfoNaissance.IdentLieu = int32_t(
          NumeroEnIdent(table(&TBaseXiKS::XiLieu), ARecord.InfoNaissance.NumeroLieu, obligatoire, AErreur, convertie));
      AEnr.IdentPhoto =
          NumeroEnIdent(table(&TBaseXiKS::XiFichierExterne), ARecord.NumeroPhoto, optionnelle, AErreur, convertie);
      AEnr.IdentAutorisation = NumeroEnIdent(table(&TBaseXiKS::XiAutorisationProfesseur), ARecord.NumeroAutorisation,
                                             obligatoire, AErreur, convertie);
      break;
    case TypeGenreRessource::Salle: {
      AEnr.NombreSalles = uint32_t(ARecord.NombreSalles);
      AEnr.Protection = uint32_t(ARecord.Protection);
      AEnr.AccessibleALaReservation = ARecord.AccessibleALAReservation;
      AEnr.Telephone.Fixe = ARecord.Telephone.Fixe;
      TXiSite* sites = base ? base->XiSite() : nullptr;
      const uint32_t parDefaut = sites ? sites->NumeroSiteParDefaut(TypeSitePour::spSalle) : 0;
      AEnr.IdentSite = NumeroEnIdent(sites, ARecord.NumeroSite, TypeRegleReference::RR_DefautX, AErreur, convertie,
                                     parDefaut);
      break;
    }
    default:
      AEnr.LiensSelonEleves = ARecord.LiensSelonEleves;
      AEnr.Couleur = ARecord.Couleur;
      AEnr.ECTSAttributionParModule = ARecord.ECTSAttributionParModule;
      AEnr.ECTSAvecRattrapage = ARecord.ECTSAvecRattrapage;
      AEnr.ECTSNoteSeuilRattrapage = ARecord.ECTSNoteSeuilRattrapage;
      AEnr.IdentCalendrier =
          NumeroEnIdent(table(&TBaseXiKS::XiCalendrier), ARecord.NumeroCalendrier, optionnelle, AErreur, convertie);
      break;
  }
  AEnr.CoutHoraire = NumeroEnIdent(table(&TBaseXiKS::XiCoutHoraire), ARecord.CoutHoraire, optionnelle, AErreur, convertie);
  AEnr.PeriodeZOLDeporte = uint32_t(ARecord.PeriodeZOLDeporte);
  AEnr.Memo = ARecord.Memo;
  AEnr.CodeFiscal = ARecord.CodeFiscal;
  if (ARecord.Genre == TypeGenreRessource::Classe) {
    AEnr.IdentMaquetteReleve = NumeroEnIdent(table(&TBaseXiKS::XiMaquetteReleve), ARecord.NumeroMaquetteReleve,
                                             optionnelle, AErreur, convertie);
    AEnr.IdentMaquetteBulletin = NumeroEnIdent(table(&TBaseXiKS::XiMaquetteBulletin), ARecord.NumeroMaquetteBulletin,
                                               optionnelle, AErreur, convertie);
  }
}

// --- SQL -----------------------------------------------------------------------------

bool TNetRessource::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_RESSOURCE"));
  const auto ajouter = [&AStructure](std::unique_ptr<TStructureChamp> AChamp) {
    return AStructure.AjouterChamp(std::move(AChamp));
  };
  const auto texte = [&ajouter](const char* ANom, int32_t ATaille) {
    return ajouter(std::make_unique<TStructureChampChaine>(QString::fromLatin1(ANom), ATaille));
  };
  const auto entier = [&ajouter](const char* ANom) {
    return ajouter(std::make_unique<TStructureChampInteger>(QString::fromLatin1(ANom)));
  };
  const auto reference = [&ajouter](const char* ANom) {
    return ajouter(std::make_unique<TStructureChampReference>(QString::fromLatin1(ANom)));
  };
  const auto booleen = [&ajouter](const char* ANom) {
    return ajouter(std::make_unique<TStructureChampBoolean>(QString::fromLatin1(ANom)));
  };
  TStructureChamp* ident = ajouter(std::make_unique<TStructureChampCardinal>(QStringLiteral("IDENT")));
  ident->SetNullInterdit(true);
  texte("IDENTIFIANTCONNEXION", 80);
  texte("IDENTIFIANT", 80);
  texte("IDENTIFIANTCAS", 80);
  TStructureChamp* nom = texte("NOM", 50);
  texte("LIBELLELONG", 73);
  TStructureChamp* code = texte("CODE", 16);
  entier("EFFECTIFSAISI");
  booleen("ESTPUBLIE");
  entier("MAXHEURESJOUR");
  entier("MAXHEURESHEBDO");
  ajouter(std::make_unique<TStructureChampDomaine>(QStringLiteral("DOMAINEMODIFIE")));
  reference("IDENTPROPRIETAIRE");
  TStructureChamp* genre = texte("GENRE", 50);
  for (const char* quotite : {"QUOTITESERVICE", "QUOTITET1", "QUOTITET1MAXHEBDO", "QUOTITET1MAXCYCLE", "QUOTITET2",
                              "QUOTITET3", "NOMBREMOISDETRAVAIL", "QUOTITEMENSUELLE"})
    entier(quotite);
  texte("MODECALCULHS", 50);
  reference("IDENTCIVILITE");
  reference("IDENTSTATUT");
  TStructureChamp* prenom = texte("PRENOM", 30);
  texte("EMAIL", 100);
  texte("NOMJF", 50);
  for (const char* ligne : {"ADRESSE1", "ADRESSE2", "ADRESSE3", "ADRESSE4"}) texte(ligne, 60);
  texte("CODEPOSTAL", 8);
  reference("IDENTLIEU");
  reference("IDENTPAYS");
  reference("IDENTPROVINCE");
  for (const char* telephone :
       {"TELEPHONEFIXE", "TELEPHONEPORTABLEINDICATIF", "TELEPHONEPORTABLENUMERO", "TELEPHONEBUREAU"})
    texte(telephone, 20);
  ajouter(std::make_unique<TStructureChampDate>(QStringLiteral("INFONAISSANCEDATE")));
  reference("IDENTNAISSLIEU");
  reference("IDENTCALENDRIER");
  booleen("LIENSSELONELEVES");
  ajouter(std::make_unique<TStructureChampCardinal>(QStringLiteral("NOMBRESALLES")));
  texte("PROTECTION", 50);
  reference("IDENTSITE");
  entier("JOURSPARANMAXIMUM");
  entier("JOURSPARSEMAINEMAXIMUM");
  entier("DEMIJOURSPARSEMAINEMAXIMUM");
  booleen("AVECRECEPTIONSMS");
  booleen("AVECRECEPTIONEMAIL");
  booleen("ACCESSIBLEALARESERVATION");
  ajouter(std::make_unique<TStructureChampCouleur>(QStringLiteral("COULEUR")));
  reference("IDENTCOUTHORAIRE");
  texte("PERIODEZOLDEPORTESALLE", 50);
  texte("MEMO", 255);
  texte("CODEFISCAL", 16);
  reference("IDENTMAQRELEVE");
  reference("IDENTMAQBULLETIN");
  reference("IDENTPHOTO");
  reference("IDENTAUTORISATION");
  booleen("ECTSATTRIBUTIONMODULE");
  booleen("ECTSAVECRATTRAPAGE");
  ajouter(std::make_unique<TStructureChampDouble>(QStringLiteral("ECTSNOTESEUILRATTRAPAGE")));
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK_KAL_RESSOURCE"),
                                                                      std::initializer_list<TStructureChamp*>{ident}));
  AStructure.AjouterIndex(std::make_unique<TStructureIndex>(
      QStringLiteral("IX_KAL_RESSOURCE"), std::initializer_list<TStructureChamp*>{genre, nom, prenom, code}, false));
  return true;
}

namespace net_table_ressource {

// The foreign key ANom of column AColonne to the IDENT of the table of
// class AClasse, when that table is exported.
void AjouterCleEtrangereNTR(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures,
                            const char* ANom, const char* AColonne, const char* AClasse) {
  TStructureTable* cible = AStructures.value(QString::fromLatin1(AClasse), nullptr);
  TStructureChamp* champ = AStructure.GetChampDepuisNom(QString::fromLatin1(AColonne));
  TStructureChamp* champCible = cible ? cible->GetChampDepuisNom(QStringLiteral("IDENT")) : nullptr;
  if (!champ || !champCible) return;
  AStructure.AjouterContrainteFK(
      std::make_unique<TStructureContrainteFK>(QString::fromLatin1(ANom), champ, cible, champCible));
}

}  // namespace net_table_ressource

void TNetRessource::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                           const QHash<QString, TStructureTable*>& AStructures) {
  static const char* const cles[][3] = {
      {"FK_RESSOURCECIVILITE", "IDENTCIVILITE", "TXiCivilite"},
      {"FK_RESSOURCESTATUT", "IDENTSTATUT", "TXiStatutProfesseur"},
      {"FK_RESSOURCELIEU", "IDENTLIEU", "TXiLieu"},
      {"FK_RESSOURCEPAYS", "IDENTPAYS", "TXiPays"},
      {"FK_RESSOURCEPROVINCE", "IDENTPROVINCE", "TXiProvince"},
      {"FK_RESSOURCELIEUNAISS", "IDENTNAISSLIEU", "TXiLieu"},
      {"FK_RESSOURCECALENDRIER", "IDENTCALENDRIER", "TXiCalendrier"},
      {"FK_RESSOURCESITE", "IDENTSITE", "TXiSite"},
      {"FK_RESSOURCEPROPRIETAIRE", "IDENTPROPRIETAIRE", "TXiCopieUtilisateur"},
      {"FK_RESSOURCECOUTHORAIRE", "IDENTCOUTHORAIRE", "TXiCoutHoraire"},
      {"FK_RESSOURCEMAQBULLETIN", "IDENTMAQBULLETIN", "TXiMaquetteBulletin"},
      {"FK_RESSOURCEMAQRELEVE", "IDENTMAQRELEVE", "TXiMaquetteReleve"},
      {"FK_RESSOURCEPHOTO", "IDENTPHOTO", "TXiFichierExterne"},
      {"FK_RESSOURCEAUTORISATION", "IDENTAUTORISATION", "TXiAutorisationProfesseur"},
  };
  for (const auto& cle : cles) AjouterCleEtrangereNTR(AStructure, AStructures, cle[0], cle[1], cle[2]);
}

void TNetRessource::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRessource*>(AEnregistrement);
  const auto champ = [&AChamps](const char* ANom) { return AChamps.GetItem(QString::fromLatin1(ANom)); };
  // IDENTIFIANTCONNEXION and IDENTIFIANTCAS: no stored field fills them.
  champ("IDENT")->SetValeur(e.Ident);
  champ("IDENTIFIANT")->SetValeur(e.Identifiant);
  champ("NOM")->SetValeur(e.Nom);
  champ("LIBELLELONG")->SetValeur(e.LibelleLong);
  champ("CODE")->SetValeur(e.Code);
  champ("EFFECTIFSAISI")->SetValeur(e.EffectifSaisi);
  champ("ESTPUBLIE")->SetValeur(bool(e.EstPublie));
  champ("MAXHEURESJOUR")->SetValeur(e.MaxHeuresJour);
  champ("MAXHEURESHEBDO")->SetValeur(e.MaxHeuresHebdo);
  champ("DOMAINEMODIFIE")->SetValeur(e.DomaineModifie);
  champ("IDENTPROPRIETAIRE")->SetValeur(e.IdentProprietaire);
  champ("GENRE")->SetValeur(TexteEnumNTR(e.Genre, {"Professeur", "Groupe", "Classe", "TD", "Option", "Salle"}));
  champ("QUOTITESERVICE")->SetValeur(e.QuotiteService);
  champ("QUOTITET1")->SetValeur(e.QuotiteT1);
  champ("QUOTITET1MAXHEBDO")->SetValeur(e.QuotiteT1MaxHebdo);
  champ("QUOTITET1MAXCYCLE")->SetValeur(e.QuotiteT1MaxCycle);
  champ("QUOTITET2")->SetValeur(e.QuotiteT2);
  champ("QUOTITET3")->SetValeur(e.QuotiteT3);
  champ("NOMBREMOISDETRAVAIL")->SetValeur(e.NombreMoisDeTravail);
  champ("QUOTITEMENSUELLE")->SetValeur(e.QuotiteMensuelle);
  champ("MODECALCULHS")->SetValeur(TexteEnumNTR(e.ModeCalculHS, {"AvecT3Min", "CalculReel"}));
  champ("IDENTCIVILITE")->SetValeur(e.IdentCivilite);
  champ("IDENTSTATUT")->SetValeur(e.IdentStatut);
  champ("PRENOM")->SetValeur(e.Prenom);
  champ("EMAIL")->SetValeur(e.Email);
  champ("NOMJF")->SetValeur(e.NomJF);
  RemplirAdresseSQL(AChamps, e.Adresse);
  champ("TELEPHONEFIXE")->SetValeur(e.Telephone.Fixe);
  champ("TELEPHONEPORTABLEINDICATIF")->SetValeur(e.Telephone.Portable.Indicatif);
  champ("TELEPHONEPORTABLENUMERO")->SetValeur(e.Telephone.Portable.Numero);
  champ("TELEPHONEBUREAU")->SetValeur(e.Telephone.Bureau);
  champ("INFONAISSANCEDATE")->SetValeur(double(e.InfoNaissance.Date));
  champ("IDENTNAISSLIEU")->SetValeur(uint32_t(e.InfoNaissance.IdentLieu));
  champ("IDENTCALENDRIER")->SetValeur(e.IdentCalendrier);
  champ("LIENSSELONELEVES")->SetValeur(bool(e.LiensSelonEleves));
  champ("NOMBRESALLES")->SetValeur(e.NombreSalles);
  champ("PROTECTION")->SetValeur(TexteEnumNTR(e.Protection, {"AccesLibre", "AccesProtege"}));
  champ("IDENTSITE")->SetValeur(e.IdentSite);
  champ("JOURSPARANMAXIMUM")->SetValeur(e.JoursParAnMaximum);
  champ("JOURSPARSEMAINEMAXIMUM")->SetValeur(e.JoursParSemaineMaximum);
  champ("DEMIJOURSPARSEMAINEMAXIMUM")->SetValeur(e.DemiJoursParSemaineMaximum);
  champ("AVECRECEPTIONSMS")->SetValeur(bool(e.AvecReceptionSMS));
  champ("AVECRECEPTIONEMAIL")->SetValeur(bool(e.AvecReceptionEMAIL));
  champ("ACCESSIBLEALARESERVATION")->SetValeur(bool(e.AccessibleALaReservation));
  champ("COULEUR")->SetValeur(int32_t(e.Couleur));
  champ("IDENTCOUTHORAIRE")->SetValeur(e.CoutHoraire);
  champ("PERIODEZOLDEPORTESALLE")->SetValeur(TexteEnumNTR(e.PeriodeZOLDeporte, {"pesd_Jour", "pesd_Semaine"}));
  champ("MEMO")->SetValeur(e.Memo);
  champ("CODEFISCAL")->SetValeur(e.CodeFiscal);
  champ("IDENTMAQRELEVE")->SetValeur(e.IdentMaquetteReleve);
  champ("IDENTMAQBULLETIN")->SetValeur(e.IdentMaquetteBulletin);
  champ("IDENTPHOTO")->SetValeur(e.IdentPhoto);
  champ("IDENTAUTORISATION")->SetValeur(e.IdentAutorisation);
  champ("ECTSATTRIBUTIONMODULE")->SetValeur(bool(e.ECTSAttributionParModule));
  champ("ECTSAVECRATTRAPAGE")->SetValeur(bool(e.ECTSAvecRattrapage));
  champ("ECTSNOTESEUILRATTRAPAGE")->SetValeur(ValeurNoteEnReel(int16_t(e.ECTSNoteSeuilRattrapage)));
}

// --- post-read actions ---------------------------------------------------------------

void TActionPLAIdentifiantsRessourceAvant11_0_0::SetInfos(const QString& AIdentifiantConnexion,
                                                         const QString& AIdentifiantCAS, const QString& AMotDePasse) {
  FIdentifiantConnexion.SetValeurEnClair(AIdentifiantConnexion);
  FIdentifiantCAS.SetValeurEnClair(AIdentifiantCAS);
  FMotDePasse.SetValeurEnClair(AMotDePasse);
  Activer();
}

void TActionPLAIdentifiantsRessourceAvant11_0_0::Executer(uint32_t ANumero, Ptr<IResultat>&) {
  TBaseXiKS* base = BaseXiKS();
  TXiRessource* ressources = base ? base->XiRessource() : nullptr;
  TXiAuthentifiant* authentifiants = base ? base->XiAuthentifiant() : nullptr;
  const Ptr<IServiceAuthentifiant> service = ServiceAuthentifiant(base);
  if (!ressources || !authentifiants || !service || !ressources->ArticleExiste(ANumero)) return;
  const TypeRessource r = ressources->Lire(ANumero);
  const bool professeur = r.Genre == TypeGenreRessource::Professeur;
  const TypeGenreConnexion connexion =
      professeur ? TypeGenreConnexion::GConnex_Professeur : TypeGenreConnexion::GConnex_Salle;

  QString clair;
  if (professeur) clair = FIdentifiantConnexion.GetValeurEnClair();
  if (clair.isEmpty()) clair = r.Nom;
  QString unique;
  authentifiants->LoginUnique(clair, connexion, unique);
  EffacerTexteClair(clair);
  TypeLoginChiffre login;
  login.SetValeurEnClair(unique);
  EffacerTexteClair(unique);
  TypeMotDePasseChiffre motDePasse = FMotDePasse;
  if (!professeur) {
    // A room gets a new password: its stored login and password are not used.
    QString aleatoire = MotDePasseAleatoireKS(base);
    motDePasse.SetValeurEnClair(aleatoire);
    EffacerTexteClair(aleatoire);
  }
  uint32_t cree = 0;
  service->Creer(ANumero, connexion, TypeGenreAuthentifiant::GAut_Net, login, motDePasse, cree);
  service->ModifierMasquerMotDePasse(cree, true);
  if (professeur && !FIdentifiantCAS.FValeurChiffree.isEmpty()) {
    QString cas = FIdentifiantCAS.GetValeurEnClair();
    const bool vide = cas.isEmpty();
    EffacerTexteClair(cas);
    if (!vide) service->Creer(ANumero, connexion, TypeGenreAuthentifiant::GAut_CAS, FIdentifiantCAS, {}, cree);
  }
}

void TActionPLACreationLogisticienDepuisEmailResponsableSalle::SetInfos(const QString& AEmailResponsable) {
  FEmailResponsable = AEmailResponsable;
  Activer();
}

QStringList TActionPLACreationLogisticienDepuisEmailResponsableSalle::Adresses(const QString& ATexte) {
  // Each part trimmed as it stands: a ";" not followed by a blank loses no
  // character of the next address.
  QStringList adresses;
  for (const QString& partie : ATexte.split(u';')) {
    const QString adresse = Trim(partie);
    if (!adresse.isEmpty()) adresses << adresse;
  }
  return adresses;
}

void TActionPLACreationLogisticienDepuisEmailResponsableSalle::Executer(uint32_t ANumero, Ptr<IResultat>&) {
  TBaseXiKS* base = BaseXiKS();
  TXiPersonnel* personnels = base ? base->XiPersonnel() : nullptr;
  TXiRelationLogisticienSalle* liens = base ? base->XiRelationLogisticienSalle() : nullptr;
  TXiAuthentifiant* authentifiants = base ? base->XiAuthentifiant() : nullptr;
  if (!personnels || !liens) return;
  for (const QString& adresse : Adresses(FEmailResponsable)) {
    const qsizetype arobase = adresse.indexOf(u'@');
    const QString nom = arobase < 0 ? adresse : adresse.left(arobase);
    try {
      uint32_t logisticien = 0;
      for (uint32_t numero : personnels->Numeros())
        if (personnels->Lire(numero).Nom == nom) {
          logisticien = numero;
          break;
        }
      if (logisticien == 0) {
        TypePersonnel p;
        personnels->InitialiserNouvelArticle(p);
        p.Genre = TypeGenrePersonnel::GP_Appariteur;
        p.NoTableExterne = 0;
        p.EspacePNet = TypeEspaceDuruvOvo::EPN_Appariteur;
        p.NumeroCivilite = 0;
        p.Nom = nom;
        p.Prenoms.clear();
        p.Email = adresse;
        logisticien = personnels->CreerArticle(p);
        if (logisticien == 0) continue;
        const Ptr<IServiceAuthentifiant> service = ServiceAuthentifiant(base);
        if (service && authentifiants) {
          QString unique;
          authentifiants->LoginUnique(nom, TypeGenreConnexion::GConnex_Personnel, unique);
          TypeLoginChiffre login;
          login.SetValeurEnClair(unique);
          QString aleatoire = MotDePasseAleatoireKS(base);
          TypeMotDePasseChiffre motDePasse;
          motDePasse.SetValeurEnClair(aleatoire);
          EffacerTexteClair(aleatoire);
          uint32_t cree = 0;
          service->Creer(logisticien, TypeGenreConnexion::GConnex_Personnel, TypeGenreAuthentifiant::GAut_Net, login,
                         motDePasse, cree);
          service->ModifierMasquerMotDePasse(cree, true);
        }
      }
      TypeRelationLogisticienSalle lien;
      liens->InitialiserNouvelArticle(lien);
      lien.NumeroLogisticien = logisticien;
      lien.NumeroSalle = ANumero;
      liens->CreerArticle(lien);
    } catch (const Exception&) {
      // This address is abandoned; the next one follows.
    }
  }
}

QString MotDePasseAleatoireKS(TBaseXiKS* ABase) {
  uint32_t longueur = ABase && ABase->XiPublicationSurInternet() ? ABase->XiPublicationSurInternet()->LongueurMotDePasse() : 0;
  if (longueur == 0) longueur = 8;
  const int32_t nombre = int32_t(std::min<uint32_t>(longueur, uint32_t(std::numeric_limits<int32_t>::max())));
  return TCustomCodage::GetRandomString(nombre, true, {TypePwdChar::tcNum, TypePwdChar::tcMin, TypePwdChar::tcMaj}, {});
}

// --- post-table converters ----------------------------------------------------------

void TCreationArticlesInitiauxApresTable::TraiterPostTable(const TClass*, Ptr<IResultat>& AErreur) {
  AErreur = nullptr;
  if (!FBase) return;
  for (const TClass* table : FTables) FBase->CreerArticlesInitiaux(table, false);
}

TCreationEntetesParDefaut::TCreationEntetesParDefaut(TBaseXiKS* ABase)
    : TCreationArticlesInitiauxApresTable(ABase, {&TXiEntete::Class()}) {}
TCreationMaquettesParDefautBulletinEtReleve::TCreationMaquettesParDefautBulletinEtReleve(TBaseXiKS* ABase)
    : TCreationArticlesInitiauxApresTable(ABase, {&TXiMaquetteBulletin::Class(), &TXiMaquetteReleve::Class()}) {}
TCreationAutorisationProfesseurParDefaut::TCreationAutorisationProfesseurParDefaut(TBaseXiKS* ABase)
    : TCreationArticlesInitiauxApresTable(ABase, {&TXiAutorisationProfesseur::Class()}) {}

// --- curricula of resources ------------------------------------------------------------

const auto& TNetRessourceCursus::Colonnes() {
  using N = TypeNetRessourceCursus;
  using X = TypeRessourceCursus;
  using enum TypeRegleReference;
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_RESSOURCECURSUS").Index("IX_KAL_RESSOURCECURSUS", "IDENTRESSOURCE, IDENTCURSUS, IDENTPERIODE"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_RESSOURCECURSUS"),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE", NonNul),
          Cle("FK_RESSOURCECURSUSRESS", "TXiRessource")),
      Reference<&N::IdentCursus, &X::NumeroCursus, &TBaseXiKS::XiCursus>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTCURSUS", NonNul), Cle("FK_RESSOURCECURSUSCURS", "TXiCursus")),
      Reference<&N::IdentPeriodeCalendrier, &X::NumeroPeriode, &TBaseXiKS::XiPeriode>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPERIODE"), Cle("FK_RESSOURCECURSUSCALEN", "TXiPeriode")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRessourceCursus, TypeRessourceCursus, TypeNetRessourceCursus>;

void TNetRessourceCursusAvant11_0_0::ApresLectureArticle(const TypeNetRessourceCursusAvant11_0_0& AAncien,
                                                         const TypeNetRessourceCursus&, TypeRessourceCursus& ARecord,
                                                         Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  ARecord.NumeroPeriode = 0;
  if (AAncien.PeriodeCalendrier == 0) return;
  const uint32_t calendrier = IdentEnNumero(base ? base->XiCalendrier() : nullptr, AAncien.IdentCalendrier,
                                            TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  if (calendrier != 0 && base && base->XiPeriode())
    ARecord.NumeroPeriode = base->XiPeriode()->NumeroParCalendrierEtOrdre(calendrier, AAncien.PeriodeCalendrier);
}
template class TNetXiKSAncien<TNetRessourceCursusAvant11_0_0, TNetRessourceCursus, TypeNetRessourceCursusAvant11_0_0>;

// --- resources of past years -------------------------------------------------------------

const auto& TNetRessourceHistorique::Colonnes() {
  using N = TypeNetRessourceHistorique;
  using X = TypeRessourceHistorique;
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Copie<&N::Ident, &X::Ident>(), Copie<&N::Genre, &X::Genre>(), Copie<&N::Code, &X::Code>(),
      Copie<&N::Nom, &X::Nom>(), Copie<&N::Prenom, &X::Prenom>(),
      Copie<&N::ECTSAttributionParModule, &X::ECTSAttributionParModule>(),
      Copie<&N::ECTSAvecRattrapage, &X::ECTSAvecRattrapage>(),
      Copie<&N::ECTSNoteSeuilRattrapage, &X::ECTSNoteSeuilRattrapage>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetRessourceHistorique, TypeRessourceHistorique, TypeNetRessourceHistorique>;

// --- instanciators -----------------------------------------------------------------------

TNetXi* TInstanciateurRessource::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS(
      ANetBase, ALigne,
      {&FabriqueNetXiKS<TNetRessourceAvant_10_0_0>, &FabriqueNetXiKS<TNetRessourceAvant_11_0_0>,
       &FabriqueNetXiKS<TNetRessourceAvant_12_0_0>},
      &FabriqueNetXiKS<TNetRessource>, &TXiRessource::Class());
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (!base) return descripteur;
  base->DeclarerGestionnaireArticlesInitiaux(TXiRessource::Class(),
                                             Nouveau<TGestionnaireArticlesInitiauxRessource>(base).get());
  const TypeVersion version = ANetBase->GetVersionDonnees();
  const bool avant10 = version < TypeVersion{10, 0, 0};
  const bool avant11 = version < TypeVersion{11, 0, 0};
  const bool avant12 = version < TypeVersion{12, 0, 0};
  if (auto* actions = dynamic_cast<TActionsLectureRessource*>(descripteur)) {
    if (avant10) {
      auto action = std::make_unique<TActionPLACreationLogisticienDepuisEmailResponsableSalle>(base);
      actions->ActionLogisticien = action.get();
      descripteur->AjouterActionPostLecture(std::move(action));
    }
    if (avant11) {
      auto action = std::make_unique<TActionPLAIdentifiantsRessourceAvant11_0_0>(base);
      actions->ActionIdentifiants = action.get();
      descripteur->AjouterActionPostLecture(std::move(action));
    }
  }
  if (TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs()) {
    if (avant10) {
      convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("CreationEnteteParDefaut"),
                                                    NouveauDetenu<TCreationEntetesParDefaut>(base),
                                                    {&TXiCivilite::Class()});
      convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("CreationMaquettesParDefautBulletinEtReleve"),
                                                    NouveauDetenu<TCreationMaquettesParDefautBulletinEtReleve>(base),
                                                    {&TXiCivilite::Class()});
    } else if (avant11) {
      convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("CreationMaquettesParDefautBulletinEtReleve"),
                                                    NouveauDetenu<TCreationMaquettesParDefautBulletinEtReleve>(base),
                                                    {&TXiEntete::Class()});
    }
    if (avant12)
      convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("CreationAutorisationProfesseurParDefaut"),
                                                    NouveauDetenu<TCreationAutorisationProfesseurParDefaut>(base),
                                                    {&TXiCivilite::Class()});
  }
  return descripteur;
}

TNetXi* TInstanciateurRessourceCursus::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS(ANetBase, ALigne, {&FabriqueNetXiKS<TNetRessourceCursusAvant11_0_0>},
                           &FabriqueNetXiKS<TNetRessourceCursus>, &TXiRessourceCursus::Class());
}

TNetXi* TInstanciateurRessourceHistorique::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS(ANetBase, ALigne, {}, &FabriqueNetXiKS<TNetRessourceHistorique>,
                           &TXiRessourceHistorique::Class());
}

}  // namespace ks
