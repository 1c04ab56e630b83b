// The partitions of classes (TServicePartition, the server side of
// IServicePartition): a class's TDs and options each lie in one of its
// partitions; a class has one unnamed partition (made with the class) and
// named ones. One service per planning base, registered for the planning's
// clients, its numbers bound to the classes' and the partitions' tables.
//
// Creer: the class must be modifiable and be a class (else
// TResultatBaseContexteIncorrect); no right is asked, since the class's own
// creation makes its first partition through here. ModifierNom needs the
// modification right of classes ("Modifier des promotions"), as every other
// change of a class's division does. After every creation, renaming and
// deletion the class's partition colours are recomputed
// (TServiceDonnee::RecalculerCouleursPartitions).
//
// Supprimer deletes the partition's TDs and options through the resources'
// service (in one bulk that stops at the first failure), then the row
// itself unless it is the class's unnamed partition and the class stays;
// all in a transaction of its own: a part that cannot be deleted leaves the
// partition and its parts as they were.
//
// DupliquerDeLaPromotion copies the partitions of a class into another: a
// name the target has takes the first free suffix 2, 3, ... (the name cut to
// keep 30 characters), the unnamed partition goes into the target's unnamed
// one; each TD and option is duplicated through the resources' service into
// its new partition, and the links between two copied parts of the same
// class are made again between the copies. One transaction: any failure
// leaves the target as it was.
//
// Threads: the main thread. Ownership: the proxy holds the service; the
// service points at its base.
#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "model/interfaces/ServiceKS_Partition.h"
#include "model/services/ServiceDonnee.h"

namespace ks {

// One binding of the partitions' service: parameter Parametre of method
// Methode is a number of the classes' (Ressource) or partitions' table.
struct TypeLiaisonPartition {
  const char* Methode;
  const char* Parametre;
  bool Ressource;
};

// The longest name a copied partition takes with its suffix.
constexpr int cLongueurMaxNomPartitionCopiee = 30;

// The first name of ANom, ANom2, ANom3, ... (ANom cut so that name and
// suffix hold in ALongueurMax characters) that AExiste does not know.
template <class FExiste>
QString NomPartitionLibre(const QString& ANom, int ALongueurMax, FExiste&& AExiste) {
  if (!AExiste(ANom)) return ANom;
  for (int suffixe = 2;; ++suffixe) {
    const QString texte = QString::number(suffixe);
    const QString candidat = ANom.left(ALongueurMax - int(texte.size())) + texte;
    if (!AExiste(candidat)) return candidat;
  }
}

class TServicePartition : public TServiceDonnee, public virtual IServicePartition {
  KS_CLASSE_DECLAREE(TServicePartition, TServiceDonnee)
  KS_INTERFACES(IServicePartition, IInvokable)
 public:
  using TServiceDonnee::TServiceDonnee;
  static std::span<const TypeLiaisonPartition> LiaisonsDeclarees();

  void Creer(const QString& ANom, uint32_t ANumeroClasse, uint32_t& ANumeroCree) override;
  // Own transaction under OOT_AnnulerSiErreur; the result names the classes.
  Ptr<IResultat> CreerPourTableauClasse(const QString& ANom, std::span<const uint32_t> ATableauClasse,
                                        TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> DupliquerDeLaPromotion(uint32_t ANumeroClasseADupliquer, uint32_t ANumeroClasseDupliquee) override;
  void ModifierNom(uint32_t ANumeroPartition, const QString& ANom) override;
  Ptr<IResultat> ModifierNomTableau(std::span<const uint32_t> ATableauPartitions, const QString& ANom,
                                    TypeOptionOperationTableau AOption) override;
  void Supprimer(uint32_t ANumeroPartition, bool ASurSuppressionPromotion) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauPartitions, bool ASurSuppressionPromotion,
                                  TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;

 private:
  // ModifierNom, the partitions' parts known beforehand when APartiesConnues is given.
  void Renommer(uint32_t ANumeroPartition, const QString& ANom, const std::vector<bool>* APartiesConnues);
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServicePartition();
void RetirerServicePartition();

}  // namespace ks
