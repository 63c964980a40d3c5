{"name": "Wrong type", "device": []}
