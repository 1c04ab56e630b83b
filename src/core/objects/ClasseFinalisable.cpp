#include "core/objects/ClasseFinalisable.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "core/objects/Exception.h"

namespace ks {

namespace {
struct ListeFinalisations {
  std::mutex Verrou;
  std::vector<const TClasseFinalisableClass*> Classes;
};
ListeFinalisations& Liste() {
  static ListeFinalisations liste;
  return liste;
}
std::atomic<int> passesEnCours{0};
}  // namespace

bool TClasseFinalisable::FinalisationEnCours() { return passesEnCours.load() > 0; }

void TClasseFinalisable::EnregistrerFinalisation(const TClasseFinalisableClass& Classe) {
  auto& l = Liste();
  std::lock_guard verrou(l.Verrou);
  l.Classes.push_back(&Classe);
}

int TClasseFinalisable::NombreEnregistres() {
  auto& l = Liste();
  std::lock_guard verrou(l.Verrou);
  return int(l.Classes.size());
}

void TClasseFinalisable::ExecuterFinalisations() {
  auto& l = Liste();
  ++passesEnCours;
  struct TFinPasse {
    ~TFinPasse() { --passesEnCours; }
  } finPasse;
  int reenregistrements = 0;
  for (;;) {
    const TClasseFinalisableClass* classe;
    std::size_t longueurApresRetrait;
    {
      std::lock_guard verrou(l.Verrou);
      if (l.Classes.empty()) return;
      classe = l.Classes.back();
      l.Classes.pop_back();
      longueurApresRetrait = l.Classes.size();
    }
    try {
      classe->Finaliser();
    } catch (const Exception&) {
      // A finaliser that fails must not keep the others from running.
    }
    std::lock_guard verrou(l.Verrou);
    if (l.Classes.size() > longueurApresRetrait && ++reenregistrements > 100) return;
  }
}

KS_CLASSE_DEFINIE(TClasseNonInstanciable)

}  // namespace ks
