// The shared objects the program loads itself (plug-ins with C exports),
// over the system's dynamic loader (dlopen).
//
// A TBibliothequeDynamique is one loaded object: loaded by absolute path at
// construction (every symbol resolved at once, none made visible to the
// objects loaded later), released with it. Charger answers nothing for a file
// that cannot be loaded. Code comes only from a folder the program can trust:
// BibliothequeDeConfiance says whether a file is a regular file (no link) in
// AFolder itself whose file and folder are owned by the superuser or by the
// program's own user and writable by no one else (neither group nor others).
//
// Threads: any; one object is used by one thread. Ownership: the object owns
// its handle.
#pragma once

#include <QString>
#include <memory>

namespace ks {

class TBibliothequeDynamique {
 public:
  // The object at AChemin (absolute); nil when it cannot be loaded.
  static std::unique_ptr<TBibliothequeDynamique> Charger(const QString& AChemin);
  ~TBibliothequeDynamique();
  TBibliothequeDynamique(const TBibliothequeDynamique&) = delete;
  TBibliothequeDynamique& operator=(const TBibliothequeDynamique&) = delete;

  // The address of the export ANom; nil when absent.
  void* Symbole(const char* ANom) const;
  template <class F>
  F Fonction(const char* ANom) const {
    return reinterpret_cast<F>(Symbole(ANom));
  }
  const QString& Chemin() const { return FChemin; }

 private:
  TBibliothequeDynamique(void* APoignee, const QString& AChemin) : FPoignee(APoignee), FChemin(AChemin) {}
  void* FPoignee;
  QString FChemin;
};

// Whether AChemin may be loaded as code of the program from ADossier (see
// the header).
bool BibliothequeDeConfiance(const QString& AChemin, const QString& ADossier);

}  // namespace ks
