// The business services the stored tables call (initial rows, converters,
// post-read actions), reached through the base's list of service proxies.
//
// A service interface is declared here only until the service layer
// declares it, under the same name and GUID and with only the operations
// the stored tables use; the full declaration then replaces it and the
// callers stay as they are.
//
// Threads: the main thread (the base's).
#pragma once

#include <cstdint>
#include <span>

#include "core/invocation/Invocable.h"
#include "core/objects/TypesDeBase.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/serialisation/Resultat.h"

namespace ks {

class TBaseXi;
struct TypeVersion;

// The civilities' service is the business interface (model/interfaces/ServiceKS_Civilite.h,
// included by its callers): Creer raises when it refuses.
struct IServiceCivilite;

// The authenticators' service is the business interface
// (model/interfaces/ServiceKS_Authentifiant.h, included by its callers).
struct IServiceAuthentifiant;

// The service of interface I in AListe; nil when the list (or AListe) holds none.
template <class I>
Ptr<I> GetService(const TListeProxiesServicesInvocables* AListe) {
  return AListe && AListe->ProxyRecense(I::IID) ? AListe->GetService<I>() : Ptr<I>();
}
// The accessors: the service in the base's list, nil when none.
Ptr<IServiceCivilite> ServiceCivilite(const TBaseXi* ABase);
Ptr<IServiceAuthentifiant> ServiceAuthentifiant(const TBaseXi* ABase);

// The other business interfaces the stored tables call (their headers in
// model/interfaces/, included by the callers).
struct IServiceGenreEtablissement;
struct IServiceMotifAbsence;
struct IServiceMotifAnnulation;
struct IServiceClasse;
struct IServiceSalle;
struct IServiceEleve;
struct IServiceCours;
Ptr<IServiceGenreEtablissement> ServiceGenreEtablissement(const TBaseXi* ABase);
Ptr<IServiceMotifAbsence> ServiceMotifAbsence(const TBaseXi* ABase);
Ptr<IServiceMotifAnnulation> ServiceMotifAnnulation(const TBaseXi* ABase);
Ptr<IServiceClasse> ServiceClasse(const TBaseXi* ABase);
Ptr<IServiceSalle> ServiceSalle(const TBaseXi* ABase);
Ptr<IServiceEleve> ServiceEleve(const TBaseXi* ABase);
Ptr<IServiceCours> ServiceCours(const TBaseXi* ABase);

// The teacher authorisation profiles' service, with only what the initial
// rows of the profiles call: a profile created from a whole row, a profile
// rewritten from a whole row; each raises when it refuses.
struct TypeAutorisationProfesseur;
struct IServiceAutorisationProfesseur : virtual IInterface {
  KS_INTERFACE(IServiceAutorisationProfesseur, "{ED98FE03-F096-402A-A137-4EE966ED11EF}")
  virtual void CreerSurModele(const TypeAutorisationProfesseur& AAppel, uint32_t& ANumeroCree) = 0;
  virtual void ModifierSurModele(uint32_t ANumeroAutorisationProfesseur,
                                 const TypeAutorisationProfesseur& AAutorisationProfesseur) = 0;

 protected:
  ~IServiceAutorisationProfesseur() = default;
};
// The weightings' service (its full declaration belongs to the timetable
// services): the one operation the stored weightings call.
struct IServicePonderation : virtual IInvokable {
  KS_INTERFACE(IServicePonderation, "{6365B902-F8AA-46D8-957C-4B89566BAD99}")
  // Creates the weighting ANumerateur / ADenominateur as given (not reduced)
  // from the table's new-row values; ANumeroCree its number. Refuses (raises
  // EResultat carrying a TResultatBaseAnnulationTraitementAvecErreur) a
  // numerator or a denominator above 999999, or a quotient above 10.
  virtual void CreerPonderation(int32_t ANumerateur, int32_t ADenominateur, uint32_t& ANumeroCree) = 0;

 protected:
  ~IServicePonderation() = default;
};
Ptr<IServicePonderation> ServicePonderation(const TBaseXi* ABase);

// The external files' service (its full declaration belongs to the
// documents' services): the two operations the stored external files call.
struct IServiceFichierExterne : virtual IInvokable {
  KS_INTERFACE(IServiceFichierExterne, "{B7AD5937-CF53-4604-864F-14307962E07E}")
  // Brings the external files on disk back to the state the base recorded.
  virtual void RollBack() = 0;
  // Forgets that state: what a rollback would have restored.
  virtual void SupprimerRollBackInformations() = 0;

 protected:
  ~IServiceFichierExterne() = default;
};
Ptr<IServiceFichierExterne> ServiceFichierExterne(const TBaseXi* ABase);

// The grading calendars' service (its full declaration belongs to the
// grading services): what the stored grading periods call. Each raises
// when it refuses.
enum class TypeOptionOperationTableau : uint8_t;
struct IServiceCalendrierNotation : virtual IInvokable {
  KS_INTERFACE(IServiceCalendrierNotation, "{3F0C2B6E-8A47-4D1E-9B35-6E2F1A7C04D8}")
  // Creates the example grading calendars and periods of a new base.
  virtual void CreerArticlesExemples() = 0;
  // Sets AProprietaire as the owner of every calendar of ACalendriers.
  virtual Ptr<IResultat> ModifierProprioCalendriers(const TCardinalDynArray& ACalendriers, uint32_t AProprietaire,
                                                    TypeOptionOperationTableau AOption) = 0;

 protected:
  ~IServiceCalendrierNotation() = default;
};
Ptr<IServiceCalendrierNotation> ServiceCalendrierNotation(const TBaseXi* ABase);

// The decisions' service (its full declaration belongs to the timetable
// services): the one operation the stored decisions call; raises when it refuses.
struct IServiceDecision : virtual IInvokable {
  KS_INTERFACE(IServiceDecision, "{A61D7E92-4C03-4B58-8F1A-D27B95E3C640}")
  virtual void Creer(const QString& ALibelle, uint32_t& ANumeroCree) = 0;

 protected:
  ~IServiceDecision() = default;
};
Ptr<IServiceDecision> ServiceDecision(const TBaseXi* ABase);
// The course models' service (its full declaration belongs to the timetable
// services): what the typologies' converter of older files calls. Each
// operation applies its change to the base at once and raises when it refuses.
struct IServiceModeleCours : virtual IInvokable {
  KS_INTERFACE(IServiceModeleCours, "{0981156D-CF6F-4912-A6D7-D48DF34C0EFC}")
  // Creates a model named ANomModele from the table's new-row values; ANumeroCree its number.
  virtual void Creer(const QString& ANomModele, uint32_t& ANumeroCree) = 0;
  virtual void ModifierDuree(uint32_t ANumeroModeleCours, int32_t ADuree) = 0;
  virtual void ModifierTypologieCours(uint32_t ANumeroModeleCours, uint32_t ANumeroTypologie) = 0;
  virtual void ModifierPresenceObligatoire(uint32_t ANumeroModeleCours, bool APresenceObligatoire) = 0;

 protected:
  ~IServiceModeleCours() = default;
};

// The course typologies' service: the one operation the initial typologies call.
struct IServiceTypologieCours : virtual IInvokable {
  KS_INTERFACE(IServiceTypologieCours, "{4A98581D-3FDC-4DA5-86B7-DD2B8A97A5B2}")
  // Creates a typology named ANom; ANumeroCree its number. Raises when it refuses.
  virtual void Creer(const QString& ANom, uint32_t& ANumeroCree) = 0;

 protected:
  ~IServiceTypologieCours() = default;
};

// The user-administration service (its full declaration belongs to the
// administration services): the synchronisations of the planning's copies
// of the users base that the stored user copies and staff call.
struct IServiceAdministreUtilisateur : virtual IInvokable {
  KS_INTERFACE(IServiceAdministreUtilisateur, "{9F9A7FFF-2BDD-41D5-8287-93EE314CF7DE}")
  // Every group of the users base gets its copy (by source, else by name,
  // else created); the copies of groups gone are detached. Deletes nothing.
  virtual void SynchroniserCopieGroupeUtilisateur() = 0;
  // Every named user of the users base gets its copy (by source, else by
  // name and first name, else created), AVersionLue the data version read;
  // the copies of users or group copies gone lose that link. Deletes nothing.
  virtual void SynchroniserCopieUtilisateur(const TypeVersion& AVersionLue) = 0;
  // Gives a staff row to every user copy of a server user allowed on this
  // data server that has none yet; with AAvecSuppression also removes the
  // rows of copies no longer allowed. What the stored staff calls.
  virtual void SynchroniserPersonnel(bool AAvecSuppression) = 0;

 protected:
  ~IServiceAdministreUtilisateur() = default;
};
Ptr<IServiceAdministreUtilisateur> ServiceAdministreUtilisateur(const TBaseXi* ABase);

// The report-card and transcript templates' services (their full
// declarations belong to the grading services): what the default templates
// call. Creer makes a template named ANom (its first 50 characters,
// trimmed) from the table's new-row values; ModifierEstParDefaut makes
// ANumero the only default. Each answers nil, or the result that refused.
struct IServiceMaquetteBulletin : virtual IInvokable {
  KS_INTERFACE(IServiceMaquetteBulletin, "{B789A233-4EAA-42C6-87E9-1F22515A0D05}")
  virtual Ptr<IResultat> Creer(const QString& ANom, uint32_t& ANumeroCree) = 0;
  virtual Ptr<IResultat> ModifierEstParDefaut(uint32_t ANumero) = 0;

 protected:
  ~IServiceMaquetteBulletin() = default;
};
struct IServiceMaquetteReleve : virtual IInvokable {
  KS_INTERFACE(IServiceMaquetteReleve, "{56F7ED11-70AC-4001-BA8D-896B316ABAC4}")
  virtual Ptr<IResultat> Creer(const QString& ANom, uint32_t& ANumeroCree) = 0;
  virtual Ptr<IResultat> ModifierEstParDefaut(uint32_t ANumero) = 0;

 protected:
  ~IServiceMaquetteReleve() = default;
};

// The letter and SMS templates' services (their full declarations belong
// to the documents' services): what the predefined templates call. Kinds
// are the ordinals of their enumerations (TypesMessages.h), visibility
// options the bits of a Cardinal (bit 0: students). Each answers nil, or
// the result that refused.
class TStream;
struct IServiceLettreType : virtual IInvokable {
  KS_INTERFACE(IServiceLettreType, "{F78FC001-A60C-4207-9C5C-D3358F0A7C3E}")
  // A template whose file (ANomFichier, a bare name) holds the bytes of AStreamFichier.
  virtual Ptr<IResultat> Creer(const QString& ANomFichier, TStream* AStreamFichier, int32_t AOrigineCreation,
                               const QString& ALibelle, int32_t ACategorie, TDateTime ADateCreation,
                               int32_t AGenreDestinataire, int32_t AGenreCible, uint32_t AOptionsVisibilite,
                               uint32_t& ANumeroCree) = 0;

 protected:
  ~IServiceLettreType() = default;
};
struct IServiceLettreTypeCP : virtual IInvokable {
  KS_INTERFACE(IServiceLettreTypeCP, "{2278E898-E596-4174-840E-1A50657E8A7D}")
  // Stores the bytes of AStreamFichier as the file of the template ANumeroLettreType.
  virtual Ptr<IResultat> ModifierEnregistrementStreamFichier(uint32_t ANumeroLettreType, TStream* AStreamFichier) = 0;

 protected:
  ~IServiceLettreTypeCP() = default;
};
struct IServiceSMSType : virtual IInvokable {
  KS_INTERFACE(IServiceSMSType, "{A6C7DADC-5163-4E51-BE80-EDEF3B3B7EF7}")
  virtual Ptr<IResultat> Creer(int32_t AOrigineCreation, int32_t AGenreDestinataire, int32_t ACategorie,
                               const QString& ALibelle, const QString& ATexte, uint32_t AOptionsVisibilite,
                               uint32_t& ANumeroCree) = 0;

 protected:
  ~IServiceSMSType() = default;
};

// The curriculum services (their full declarations belong to the timetable
// services): what the corrections of a base read from an older file call to
// remove the curriculum contributions of no weight. Each raises when it refuses.
struct IServiceRessourceCursus : virtual IInvokable {
  KS_INTERFACE(IServiceRessourceCursus, "{5B0E3F6A-7C21-4D98-A4E3-91F2C6D8B047}")
  // Removes every personalisation of each contribution of AApports.
  virtual Ptr<IResultat> EnleverToutesLesPersonnalisationsDApportCursus(std::span<const uint32_t> AApports,
                                                                       TypeOptionOperationTableau AOption) = 0;

 protected:
  ~IServiceRessourceCursus() = default;
};
struct IServiceMatiereCursus : virtual IInvokable {
  KS_INTERFACE(IServiceMatiereCursus, "{C8D41A27-3E5F-4B06-9D7C-2A6B8E01F354}")
  // Removes the contribution AApport.
  virtual void EnleverApportCursus(uint32_t AApport) = 0;

 protected:
  ~IServiceMatiereCursus() = default;
};

// The benefits in kind's service (its full declaration belongs to the
// internships' services): the one operation the stored benefits call;
// raises when it refuses.
struct IServiceAvantageEnNature : virtual IInvokable {
  KS_INTERFACE(IServiceAvantageEnNature, "{5B2E8C41-97D3-4F06-A1C8-3E6D90B24F7A}")
  // Creates a benefit labelled ALibelle; ANumeroCree its number.
  virtual void Creer(const QString& ALibelle, uint32_t& ANumeroCree) = 0;

 protected:
  ~IServiceAvantageEnNature() = default;
};
Ptr<IServiceAvantageEnNature> ServiceAvantageEnNature(const TBaseXi* ABase);

}  // namespace ks
