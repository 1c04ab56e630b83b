// The operations every kind of resource shares (IServiceRessource: codes,
// names, links, subjects, protections, deletion, duplication...), refused
// one by one until the resources' own service serves them: a call names
// the operation in its refusal (RefuserOperationRessource) and changes
// nothing. The services of the resource kinds (teachers first) derive from
// TOperationsRessourcesRefusees beside their own operations.
//
// Threads: the main thread. Ownership: a base without state.
#pragma once

#include "model/interfaces/ServiceKS_Ressource.h"

namespace ks {

// Raises "Opération des ressources non disponible : <AOperation>".
[[noreturn]] void RefuserOperationRessource(const char* AOperation);

// Gives the operations below bodies that raise, so a concrete service overrides just those it
// serves and the rest stay refused. The virtual base lets a service that also reaches
// IServiceRessource through another virtual path share one base object, which these bodies then
// implement. With a plain base on either path there would be two such objects, and the second
// would keep its operations unimplemented. Parameters are unnamed because no argument is read.
class TOperationsRessourcesRefusees : public virtual IServiceRessource {
 public:
  // The refusal comes before any number could be written: the last argument keeps whatever the
  // caller had in it, so it must not be read as a created resource once the exception is caught.
  void CreerRessource(TypeGenreRessource, const QString&, const QString&, const QString&, const TColor&, uint32_t, bool,
                      uint32_t, int32_t, bool, uint32_t&) override {
    // The name is a hand-written literal that the compiler does not compare with the method, so
    // renaming an operation means changing both. Here the message ends in ": CreerRessource".
    RefuserOperationRessource("CreerRessource");
  }
  // No lookup precedes the refusal: a number that exists, one that does not and 0 all give the
  // same exception, so it tells the caller nothing about the resource.
  void Dupliquer(uint32_t, uint32_t, uint32_t&) override { RefuserOperationRessource("Dupliquer"); }
  Ptr<IResultat> CreationAutomatiqueTDOptions(const TColor&, bool, bool, bool, const QString&, const QString&, uint32_t,
                                              std::span<const uint32_t>, bool, int32_t, TypeOptionOperationTableau,
                                              TCardinalDynArray&) override {
    // No return statement is needed although the method returns a Ptr, because
    // RefuserOperationRessource is [[noreturn]]. If it ever came back, control would run off the
    // end of the body, which is undefined behaviour in C++.
    RefuserOperationRessource("CreationAutomatiqueTDOptions");
  }
  void AjouterLien(uint32_t, uint32_t, uint32_t&) override { RefuserOperationRessource("AjouterLien"); }
  // The refusal covers the call as a whole: it is an exception, not a result per element, whatever
  // the option says, and an empty span is refused too. The count passed by reference is not set to
  // 0. The other operations on a span behave the same way.
  Ptr<IResultat> AjouterLiensAvecTableau(std::span<const uint32_t>, uint32_t, int32_t&,
                                         TypeOptionOperationTableau) override {
    RefuserOperationRessource("AjouterLiensAvecTableau");
  }
  // RefuserOperationRessource reads the name as Latin-1, which suits these plain ASCII
  // identifiers. An accented letter stored as UTF-8 would come out as two wrong characters.
  void ModifierLibelleLong(uint32_t, const QString&) override { RefuserOperationRessource("ModifierLibelleLong"); }
  void AjouterMatiere(uint32_t, uint32_t, TypeGenreRessource, uint32_t&, uint32_t) override {
    RefuserOperationRessource("AjouterMatiere");
  }
  Ptr<IResultat> AjouterMatieresAuTableau(std::span<const uint32_t>, std::span<const uint32_t>, TypeGenreRessource,
                                          uint32_t, TypeOptionOperationTableau) override {
    RefuserOperationRessource("AjouterMatieresAuTableau");
  }
  Ptr<IResultat> AjouterProtectionsAuTableau(std::span<const uint32_t>, std::span<const uint32_t>,
                                             std::span<const uint32_t>, TypeOptionOperationTableau) override {
    RefuserOperationRessource("AjouterProtectionsAuTableau");
  }
  // The record comes by non-const reference but is left as the caller filled it. A service
  // declaring a Modifier with other parameters hides this one for calls made on its own type,
  // while a call through IServiceRessource still arrives here.
  void Modifier(uint32_t, TypeRessource&) override { RefuserOperationRessource("Modifier"); }
  void ModifierNom(uint32_t, const QString&) override { RefuserOperationRessource("ModifierNom"); }
  Ptr<IResultat> ModifierNomTableau(std::span<const uint32_t>, const QString&, TypeOptionOperationTableau) override {
    RefuserOperationRessource("ModifierNomTableau");
  }
  void ModifierCode(uint32_t, const QString&) override { RefuserOperationRessource("ModifierCode"); }
  // The single and table forms are separate virtual methods and neither calls the other: a service
  // that overrides ModifierCode alone still refuses ModifierCodeTableau.
  Ptr<IResultat> ModifierCodeTableau(std::span<const uint32_t>, const QString&, TypeOptionOperationTableau) override {
    RefuserOperationRessource("ModifierCodeTableau");
  }
  Ptr<IResultat> ModifierCouleurTableau(std::span<const uint32_t>, TColor, TypeOptionOperationTableau) override {
    RefuserOperationRessource("ModifierCouleurTableau");
  }
  // The override keyword ties the signature to the interface: if a parameter type changed there,
  // this line would stop compiling instead of becoming an unrelated overload that interface calls
  // never reach.
  void ModifierMaxHeuresJour(uint32_t, int32_t) override { RefuserOperationRessource("ModifierMaxHeuresJour"); }
  Ptr<IResultat> ModifierMHJDuTableau(std::span<const uint32_t>, int32_t, TypeOptionOperationTableau) override {
    RefuserOperationRessource("ModifierMHJDuTableau");
  }
  Ptr<IResultat> ModifierMHHDuTableau(std::span<const uint32_t>, int32_t, TypeOptionOperationTableau) override {
    RefuserOperationRessource("ModifierMHHDuTableau");
  }
  void ModifierMaxHeuresHebdo(uint32_t, int32_t) override { RefuserOperationRessource("ModifierMaxHeuresHebdo"); }
  Ptr<IResultat> ModifierEffectifDuTableau(std::span<const uint32_t>, int32_t, TypeOptionOperationTableau) override {
    RefuserOperationRessource("ModifierEffectifDuTableau");
  }
  void ModifierEffectifSaisi(uint32_t, int32_t) override { RefuserOperationRessource("ModifierEffectifSaisi"); }
  void ModifierPublication(uint32_t, bool) override { RefuserOperationRessource("ModifierPublication"); }
  Ptr<IResultat> ModifierPublicationTableau(std::span<const uint32_t>, bool, TypeOptionOperationTableau) override {
    RefuserOperationRessource("ModifierPublicationTableau");
  }
  void ModifierAccesLimite(uint32_t, TypeProtectionAcces, uint32_t) override {
    RefuserOperationRessource("ModifierAccesLimite");
  }
  Ptr<IResultat> ModifierAccesLimiteTableau(std::span<const uint32_t>, TypeProtectionAcces, uint32_t,
                                            TypeOptionOperationTableau) override {
    RefuserOperationRessource("ModifierAccesLimiteTableau");
  }
  void ModifierCalendrier(uint32_t, uint32_t) override { RefuserOperationRessource("ModifierCalendrier"); }
  Ptr<IResultat> ModifierCalendrierDuTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override {
    RefuserOperationRessource("ModifierCalendrierDuTableau");
  }
  void ModifierEmail(uint32_t, const QString&) override { RefuserOperationRessource("ModifierEmail"); }
  void ModifierProprio(uint32_t, uint32_t) override { RefuserOperationRessource("ModifierProprio"); }
  Ptr<IResultat> ModifierProprioTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override {
    RefuserOperationRessource("ModifierProprioTableau");
  }
  void ModifierIdentifiant(uint32_t, const QString&) override { RefuserOperationRessource("ModifierIdentifiant"); }
  void MettreAJourDomaineModifie(uint32_t, bool, const TypeDomaine&) override {
    RefuserOperationRessource("MettreAJourDomaineModifie");
  }
  void ModifierMatierePerso(uint32_t, uint32_t, uint32_t, bool) override {
    RefuserOperationRessource("ModifierMatierePerso");
  }
  Ptr<IResultat> ModifierMatierePersoDuTableau(std::span<const uint32_t>, uint32_t, uint32_t, bool,
                                               TypeOptionOperationTableau) override {
    RefuserOperationRessource("ModifierMatierePersoDuTableau");
  }
  // Both ways of answering stay unused: no IResultat is returned and the result argument is not
  // filled, so the caller has only the exception to go by.
  Ptr<IResultat> AjouterUneDisponibilite(uint32_t, TypeGenreDisponibilite, const TypeDomaine&, int32_t, int32_t,
                                         int32_t, int32_t, TypeResultatModificationDisponibilite&) override {
    RefuserOperationRessource("AjouterUneDisponibilite");
  }
  // The three counters passed by reference are not reset: if they enter as 4, 0 and 1 they are
  // still 4, 0 and 1 when the exception reaches the caller, and must not be added to a total.
  Ptr<IResultat> AjouterUneDisponibiliteAuTableau(std::span<const uint32_t>, TypeGenreDisponibilite, const TypeDomaine&,
                                                  int32_t, int32_t, int32_t, int32_t, int32_t&, int32_t&, int32_t&,
                                                  TypeOptionOperationTableau) override {
    RefuserOperationRessource("AjouterUneDisponibiliteAuTableau");
  }
  Ptr<IResultat> RecupererDisponibilitesDeClasseMere(std::span<const uint32_t>, TypeOptionOperationTableau) override {
    RefuserOperationRessource("RecupererDisponibilitesDeClasseMere");
  }
  // The digits belong to the method name and the literal repeats them in full, so the message
  // names exactly this operation.
  Ptr<IResultat> DupliquerDisponibilitesRessourceNumeroAvant11_0_0_0(uint32_t, uint32_t) override {
    RefuserOperationRessource("DupliquerDisponibilitesRessourceNumeroAvant11_0_0_0");
  }
  Ptr<IResultat> AjouterPartitionsAuTableau(std::span<const uint32_t>, std::span<const uint32_t>,
                                            TypeOptionOperationTableau) override {
    RefuserOperationRessource("AjouterPartitionsAuTableau");
  }
  // Raising matters most for a deletion: an empty body would return normally and the caller would
  // take the resource as gone while it is still there.
  void Supprimer(uint32_t) override { RefuserOperationRessource("Supprimer"); }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override {
    RefuserOperationRessource("SupprimerTableau");
  }
  void SupprimerRelationsEntreLesRessources(uint32_t, uint32_t) override {
    RefuserOperationRessource("SupprimerRelationsEntreLesRessources");
  }
  void SupprimerLien(uint32_t, uint32_t) override { RefuserOperationRessource("SupprimerLien"); }
  Ptr<IResultat> SupprimerLiensAvecTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override {
    RefuserOperationRessource("SupprimerLiensAvecTableau");
  }
  Ptr<IResultat> SupprimerTousLesLiens(uint32_t, TypeOptionOperationTableau) override {
    RefuserOperationRessource("SupprimerTousLesLiens");
  }
  void EnleverMatiere(uint32_t, TypeGenreRessource, uint32_t) override { RefuserOperationRessource("EnleverMatiere"); }
  Ptr<IResultat> EnleverToutesLesMatieres(uint32_t, TypeOptionOperationTableau) override {
    RefuserOperationRessource("EnleverToutesLesMatieres");
  }
  Ptr<IResultat> EnleverMatieresAuTableau(std::span<const uint32_t>, std::span<const uint32_t>,
                                          TypeOptionOperationTableau) override {
    RefuserOperationRessource("EnleverMatieresAuTableau");
  }
  // This one takes a single number before its spans, whereas EnleverProtectionsAuTableau takes
  // three spans. The two literals differ, so the message tells which of them was called.
  Ptr<IResultat> EnleverProtections(uint32_t, std::span<const uint32_t>, std::span<const uint32_t>,
                                    TypeOptionOperationTableau) override {
    RefuserOperationRessource("EnleverProtections");
  }
  Ptr<IResultat> EnleverProtectionsAuTableau(std::span<const uint32_t>, std::span<const uint32_t>,
                                             std::span<const uint32_t>, TypeOptionOperationTableau) override {
    RefuserOperationRessource("EnleverProtectionsAuTableau");
  }
  Ptr<IResultat> EnleverUneDisponibilite(uint32_t, TypeGenreDisponibilite, const TypeDomaine&, int32_t, int32_t,
                                         int32_t, int32_t, TypeResultatModificationDisponibilite&) override {
    RefuserOperationRessource("EnleverUneDisponibilite");
  }
  // The parameter list is identical to that of AjouterUneDisponibiliteAuTableau, so the literal is
  // the only thing that separates the two refusals. A copied body with the old name would compile
  // and mislead.
  Ptr<IResultat> EnleverUneDisponibiliteDuTableau(std::span<const uint32_t>, TypeGenreDisponibilite, const TypeDomaine&,
                                                  int32_t, int32_t, int32_t, int32_t, int32_t&, int32_t&, int32_t&,
                                                  TypeOptionOperationTableau) override {
    RefuserOperationRessource("EnleverUneDisponibiliteDuTableau");
  }
  Ptr<IResultat> EnleverToutesLesProtections(uint32_t, TypeOptionOperationTableau) override {
    RefuserOperationRessource("EnleverToutesLesProtections");
  }
  Ptr<IResultat> EffacerIdentifiantTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override {
    RefuserOperationRessource("EffacerIdentifiantTableau");
  }
  void SupprimerProtection(uint32_t) override { RefuserOperationRessource("SupprimerProtection"); }
  // The message is built from the operation name alone, so the login passed in does not appear in
  // the text of the exception.
  void ModifierIdentifiantConnexion(uint32_t, const TypeLoginChiffre&) override {
    RefuserOperationRessource("ModifierIdentifiantConnexion");
  }
  // An override must not call the version it replaces, as one might to extend a base class: this
  // body raises, so nothing after such a call would run.
  void ModifierMotDePasse(uint32_t, const TypeMotDePasseChiffre&, bool) override {
    RefuserOperationRessource("ModifierMotDePasse");
  }
  Ptr<IResultat> ModifierMotDePasseDuTableau(std::span<const uint32_t>, const TypeMotDePasseChiffre&, bool,
                                             TypeOptionOperationTableau) override {
    RefuserOperationRessource("ModifierMotDePasseDuTableau");
  }
  void ModifierPeriodeZOLDeporte(uint32_t, const TypePeriodeZOLDeporte&) override {
    RefuserOperationRessource("ModifierPeriodeZOLDeporte");
  }
  void ModifierECTSAttributionParModule(uint32_t, bool) override {
    RefuserOperationRessource("ModifierECTSAttributionParModule");
  }
  void ModifierECTSAvecRattrapage(uint32_t, bool) override { RefuserOperationRessource("ModifierECTSAvecRattrapage"); }
  void ModifierECTSNoteSeuilRattrapage(uint32_t, uint16_t) override {
    RefuserOperationRessource("ModifierECTSNoteSeuilRattrapage");
  }
  Ptr<IResultat> GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t>, int32_t,
                                                         TypeOptionOperationTableau) override {
    RefuserOperationRessource("GenererAutomatiquementMotDePasseTableau");
  }
  Ptr<IResultat> ModifierMemoTableau(std::span<const uint32_t>, const QString&, TypeOptionOperationTableau) override {
    RefuserOperationRessource("ModifierMemoTableau");
  }
  Ptr<IResultat> ModifierTelephoneTableau(std::span<const uint32_t>, const QString&,
                                          TypeOptionOperationTableau) override {
    RefuserOperationRessource("ModifierTelephoneTableau");
  }
  // The array is neither cleared nor filled: entries it held before the call are still there
  // afterwards and do not describe a distribution.
  void RepartirTDDePartitionDansRegroupement(std::span<const uint32_t>, TColor, TCardinalDynArray&) override {
    RefuserOperationRessource("RepartirTDDePartitionDansRegroupement");
  }

 protected:
  // Protected, so outside code can neither declare a standalone object of this class nor delete a
  // service through a pointer to it. The concrete service is destroyed through its own type or
  // another of its bases.
  ~TOperationsRessourcesRefusees() = default;
};

}  // namespace ks
