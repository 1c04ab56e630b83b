// The article references of one planning base: TXmlDonnee gathers a
// converter per table (JSONUtilitaireXi.h), the JSON utilities with the
// reading of marks over the base's display queries, the converters by kind
// of web resource (TypeHttpRessourceInternet) and the cipher of the entry
// being processed (SetCryptage, once per entry).
//
// Kinds and their converters: 0, 1, 3, 4, 5, 15 the resources (the row's
// genre checked against the kind: teacher, class, room, TD, option, group);
// 2 students; 6 user copies; 7 subjects; 8 staff; 11 grading calendars; 12
// grading periods; 13 grading services; 14 partitions; 16 and 17 the grading
// calendars and periods of past years; 18 parents. Kinds 9 (none) and 10
// (attached documents) have none.
//
// Every reading goes through the table's ident index: nothing is scanned.
// A text the entry's cipher refuses raises EExceptionCryptageDechiffrement
// (CryptageXml.h); nothing else raises.
//
// Threads: the main thread (the base's). Ownership: TXmlDonnee owns its
// converters, the JSON utilities and the two reference readers; the base,
// its tables and queries are not owned and outlive it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "services/saisiesweb/JSONUtilitaireProduit.h"
#include "services/saisiesweb/JSONUtilitaireXi.h"

namespace ks {

// The second reading of a kinded reference (the absences' entries): the
// base and the parents', subjects', staff's, user copies', students' and
// resources' converters.
class TXmlUtilitaireXiRessourceInternet : public TObject {
  KS_CLASSE_DECLAREE(TXmlUtilitaireXiRessourceInternet, TObject)
 public:
  TXmlUtilitaireXiRessourceInternet(TBaseXiKS* ABaseXiKS, TJSONUtilitaireXi* AResponsable, TJSONUtilitaireXi* AMatiere,
                                    TJSONUtilitaireXi* APersonnel, TJSONUtilitaireXi* AUtilisateur,
                                    TJSONUtilitaireXi* AEleve, TJSONUtilitaireXi* ARessource);

  // AObjet nil: 0, kind 9, true. "G" (missing or out of range: 0): 2, 6, 7,
  // 8, 18: the converter's row, true when it exists; 0, 1, 3, 4, 5: the
  // resource, true when it exists with the kind's genre; any other kind: 0,
  // kind 9, true.
  bool GetNumeroEtGenreJSON(const TJSONValeur* AObjet, uint32_t& ANumero, TypeHttpRessourceInternet& AGenre) const;

 private:
  TBaseXiKS* FBaseXiKS;
  TJSONUtilitaireXi* FResponsable;
  TJSONUtilitaireXi* FMatiere;
  TJSONUtilitaireXi* FPersonnel;
  TJSONUtilitaireXi* FUtilisateur;
  TJSONUtilitaireXi* FEleve;
  TJSONUtilitaireXi* FRessource;
};

// The requesters of room bookings: resources and user copies.
class TXmlUtilitaireXiDemandeur : public TObject {
  KS_CLASSE_DECLAREE(TXmlUtilitaireXiDemandeur, TObject)
 public:
  TXmlUtilitaireXiDemandeur(TJSONUtilitaireXi* ARessource, TJSONUtilitaireXi* AUtilisateur)
      : FRessource(ARessource), FUtilisateur(AUtilisateur) {}
  TJSONUtilitaireXi* Ressource() const { return FRessource; }
  TJSONUtilitaireXi* Utilisateur() const { return FUtilisateur; }

 private:
  TJSONUtilitaireXi* FRessource;
  TJSONUtilitaireXi* FUtilisateur;
};

class TXmlDonnee : public TXmlDonnee_ {
  KS_CLASSE_DECLAREE(TXmlDonnee, TXmlDonnee_)
 public:
  explicit TXmlDonnee(TBaseXiKS* ABaseXiHp);
  ~TXmlDonnee() override;

  // AObjet nil, "G" missing or outside 0..18, or a kind without converter:
  // 0, kind 9, false. Else the converter's row; a resource kind also needs
  // the resource's genre to be the kind's.
  bool GetNumeroEtGenreJSON(const TJSONValeur* AObjet, uint32_t& ANumero, TypeHttpRessourceInternet& AGenre) const;
  // The converter of a kind (nil for none).
  TJSONUtilitaireXi* ConvertisseurDeGenre(TypeHttpRessourceInternet AGenre) const {
    return FDictionnaireRessources[std::size_t(AGenre)];
  }

  TBaseXiKS* BaseXiHp() const { return FBaseXiHp; }
  const std::vector<std::unique_ptr<TJSONUtilitaireXi>>& ListeXi() const { return FListeXi; }
  const TJSONUtilitaireProduit& UtilitaireJSON() const { return *FUtilitaireJSON; }
  const TXmlUtilitaireXiRessourceInternet& RessourceInternet() const { return *FRessourceInternet; }
  const TXmlUtilitaireXiDemandeur& Demandeur() const { return *FDemandeur; }

  // The converters, one per table.
  TXmlUtilitaireXiKs* AbsenceEleve() const { return FAbsenceEleve; }
  TXmlUtilitaireXiAppreciation* Appreciation() const { return FAppreciation; }
  TXmlUtilitaireXiKs* AnnulationCours() const { return FAnnulationCours; }
  TXmlUtilitaireXiCalendrier* Calendrier() const { return FCalendrier; }
  TXmlUtilitaireXiCalendrierNotation* CalendrierNotation() const { return FCalendrierNotation; }
  TXmlUtilitaireXiCalendrierNotationHistorique* CalendrierNotationHistorique() const {
    return FCalendrierNotationHistorique;
  }
  TXmlUtilitaireXiKs* Cours() const { return FCours; }
  TXmlUtilitaireXiDecision* Decision() const { return FDecision; }
  TXmlUtilitaireXiKs* DemandeReservation() const { return FDemandeReservation; }
  TXmlUtilitaireXiKs* Devoir() const { return FDevoir; }
  TXmlUtilitaireXiDocumentJoint* DocumentJoint() const { return FDocumentJoint; }
  TXmlUtilitaireXiEleve* Eleve() const { return FEleve; }
  TXmlUtilitaireXiFamille* Famille() const { return FFamille; }
  TXmlUtilitaireXiGenreNotation* GenreNotation() const { return FGenreNotation; }
  TXmlUtilitaireXiMatiere* Matiere() const { return FMatiere; }
  TXmlUtilitaireXiModule* Module() const { return FModule; }
  TXmlUtilitaireXiModuleNotation* ModuleNotation() const { return FModuleNotation; }
  TXmlUtilitaireXiMotifAbsence* MotifAbsence() const { return FMotifAbsence; }
  TXmlUtilitaireXiMotifAnnulation* MotifAnnulation() const { return FMotifAnnulation; }
  TXmlUtilitaireXiPartition* Partition() const { return FPartition; }
  TXmlUtilitaireXiKs* Periode() const { return FPeriode; }
  TXmlUtilitaireXiPeriodeNotation* PeriodeNotation() const { return FPeriodeNotation; }
  TXmlUtilitaireXiPeriodeNotationHistorique* PeriodeNotationHistorique() const { return FPeriodeNotationHistorique; }
  TXmlUtilitaireXiPersonnel* Personnel() const { return FPersonnel; }
  TXmlUtilitaireXiProgramme* Programme() const { return FProgramme; }
  TXmlUtilitaireXiProgrammeContenu* ProgrammeContenu() const { return FProgrammeContenu; }
  TXmlUtilitaireXiPublicationSurInternet* PublicationSurInternet() const { return FPublicationSurInternet; }
  TXmlUtilitaireXiResponsable* Responsable() const { return FResponsable; }
  TXmlUtilitaireXiRessource* Ressource() const { return FRessource; }
  TXmlUtilitaireXiRessourceHistorique* RessourceHistorique() const { return FRessourceHistorique; }
  TXmlUtilitaireXiKs* ServiceNotation() const { return FServiceNotation; }
  TXmlUtilitaireXiSite* Site() const { return FSite; }
  TXmlUtilitaireXiSousFamille* SousFamille() const { return FSousFamille; }
  TXmlUtilitaireXiKs* TypologieCours() const { return FTypologieCours; }
  TXmlUtilitaireXiUtilisateur* Utilisateur() const { return FUtilisateur; }
  TXmlUtilitaireXiKs* Oral() const { return FOral; }
  TXmlUtilitaireXiUrl* URL() const { return FURL; }

 private:
  // Makes a converter of class C over AXi and AIndex, owned by FListeXi,
  // entered under AGenres.
  template <class C>
  C* Ajouter(TXiClientServeur_* AXi, TIndexXi* AIndex, std::initializer_list<TypeHttpRessourceInternet> AGenres = {});

  TBaseXiKS* FBaseXiHp;
  std::vector<std::unique_ptr<TJSONUtilitaireXi>> FListeXi;
  std::unique_ptr<TJSONUtilitaireProduit> FUtilitaireJSON;
  std::array<TJSONUtilitaireXi*, std::size_t(TypeHttpRessourceInternet::RessourceInternetParents) + 1>
      FDictionnaireRessources{};
  std::unique_ptr<TXmlUtilitaireXiRessourceInternet> FRessourceInternet;
  TXmlUtilitaireXiKs* FAbsenceEleve = nullptr;
  TXmlUtilitaireXiAppreciation* FAppreciation = nullptr;
  TXmlUtilitaireXiKs* FAnnulationCours = nullptr;
  TXmlUtilitaireXiCalendrier* FCalendrier = nullptr;
  TXmlUtilitaireXiCalendrierNotation* FCalendrierNotation = nullptr;
  TXmlUtilitaireXiCalendrierNotationHistorique* FCalendrierNotationHistorique = nullptr;
  TXmlUtilitaireXiKs* FCours = nullptr;
  TXmlUtilitaireXiDecision* FDecision = nullptr;
  TXmlUtilitaireXiKs* FDemandeReservation = nullptr;
  TXmlUtilitaireXiKs* FDevoir = nullptr;
  TXmlUtilitaireXiDocumentJoint* FDocumentJoint = nullptr;
  TXmlUtilitaireXiEleve* FEleve = nullptr;
  TXmlUtilitaireXiFamille* FFamille = nullptr;
  TXmlUtilitaireXiGenreNotation* FGenreNotation = nullptr;
  TXmlUtilitaireXiMatiere* FMatiere = nullptr;
  TXmlUtilitaireXiModule* FModule = nullptr;
  TXmlUtilitaireXiModuleNotation* FModuleNotation = nullptr;
  TXmlUtilitaireXiMotifAbsence* FMotifAbsence = nullptr;
  TXmlUtilitaireXiMotifAnnulation* FMotifAnnulation = nullptr;
  TXmlUtilitaireXiPartition* FPartition = nullptr;
  TXmlUtilitaireXiKs* FPeriode = nullptr;
  TXmlUtilitaireXiPeriodeNotation* FPeriodeNotation = nullptr;
  TXmlUtilitaireXiPeriodeNotationHistorique* FPeriodeNotationHistorique = nullptr;
  TXmlUtilitaireXiPersonnel* FPersonnel = nullptr;
  TXmlUtilitaireXiProgramme* FProgramme = nullptr;
  TXmlUtilitaireXiProgrammeContenu* FProgrammeContenu = nullptr;
  TXmlUtilitaireXiPublicationSurInternet* FPublicationSurInternet = nullptr;
  TXmlUtilitaireXiResponsable* FResponsable = nullptr;
  TXmlUtilitaireXiRessource* FRessource = nullptr;
  TXmlUtilitaireXiRessourceHistorique* FRessourceHistorique = nullptr;
  TXmlUtilitaireXiKs* FServiceNotation = nullptr;
  TXmlUtilitaireXiSite* FSite = nullptr;
  TXmlUtilitaireXiSousFamille* FSousFamille = nullptr;
  TXmlUtilitaireXiKs* FTypologieCours = nullptr;
  TXmlUtilitaireXiUtilisateur* FUtilisateur = nullptr;
  TXmlUtilitaireXiKs* FOral = nullptr;
  TXmlUtilitaireXiUrl* FURL = nullptr;
  std::unique_ptr<TXmlUtilitaireXiDemandeur> FDemandeur;
};

}  // namespace ks
